#include "web/CanvasSize.h"

#include <emscripten/emscripten.h>
#include <rlgl.h>

namespace {

// clang-format off
EM_JS(int, canvasWidth, (), { return Module.canvas.width; });
EM_JS(int, canvasHeight, (), { return Module.canvas.height; });
// clang-format on

}  // namespace

void CanvasSize::follow()
{
    const int width = canvasWidth(), height = canvasHeight();
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    rlViewport(0, 0, width, height);
}
