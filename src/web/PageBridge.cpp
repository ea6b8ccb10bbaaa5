#include "web/PageBridge.h"

#include <emscripten/emscripten.h>

namespace {

// The bodies are JavaScript.
// clang-format off
EM_JS(void, notifyFrameShown, (double row), {
    if (Module.onFrameShown) Module.onFrameShown(row);
});

EM_JS(void, notifyShowEnded, (), {
    if (Module.onShowEnded) Module.onShowEnded();
});

EM_JS(void, notifyMessage, (const char* text), {
    if (Module.onMessage) Module.onMessage(UTF8ToString(text));
});

EM_JS(int, takeReplayRequest, (), {
    const requested = Module.replayRequested === true;
    Module.replayRequested = false;
    return requested ? 1 : 0;
});
// clang-format on

}  // namespace

void pageFrameShown(double row)
{
    notifyFrameShown(row);
}
void pageShowEnded()
{
    notifyShowEnded();
}
void pageMessage(const char* text)
{
    notifyMessage(text);
}
bool pageTakeReplayRequest()
{
    return takeReplayRequest() != 0;
}
