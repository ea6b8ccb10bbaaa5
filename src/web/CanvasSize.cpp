/*
 * Keeps the rlgl viewport equal to the page's canvas size, remembering the last size to skip
 * needless calls.
 */
#include "web/CanvasSize.h"

#include "facts/Screen.h"

#include <emscripten/emscripten.h>
#include <rlgl.h>

namespace {

// clang-format off
EM_JS(int, canvasWidth, (), { return Module.canvas.width; });
EM_JS(int, canvasHeight, (), { return Module.canvas.height; });
EM_JS(void, setCanvasSize, (int width, int height), {
    Module.canvas.width = width;
    Module.canvas.height = height;
});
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

void CanvasSize::useFullSize()
{
    setCanvasSize(screenWidth, screenHeight);
    // Reads the new size back at once, so the next drawing already uses it.
    follow();
}
