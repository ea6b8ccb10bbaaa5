/*
 * Passes the intro's events to the page's Module object and fetches replay requests from it. The
 * public functions wrap JavaScript bodies, and a callback the page has not defined is skipped.
 */
#include "web/PageBridge.h"

#include "driver/Screen.h"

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

// The text is copied into a JavaScript string, so the page may keep it after the C++ text is gone.
EM_JS(void, notifyMessage, (const char* text), {
    if (Module.onMessage) Module.onMessage(UTF8ToString(text));
});

// A context the browser lets play turns "running" soon after it starts.
EM_JS(void, reportAudio, (), {
    const devices = typeof miniaudio === "undefined" ? [] : miniaudio.devices;
    const device = devices.find((d) => d && d.webaudio);
    if (!device) {
        // Reached when miniaudio is undefined or none of its devices has an audio context, so
        // there is no state to watch.
        console.log("page: audio device not started");
        return;
    }
    const context = device.webaudio;
    let said = "";
    const report = () => {
        const text = context.state === "running"
            ? "page: audio device started, the tune plays"
            : "page: audio held by the browser until a click or a key (" + context.state + ")";
        if (text !== said) console.log(text);
        said = text;
    };
    context.addEventListener("statechange", report);
    setTimeout(report, 1000);
});

// Reads and clears the flag together, so one request is reported once.
EM_JS(int, takeReplayRequest, (), {
    const requested = Module.replayRequested === true;
    Module.replayRequested = false;
    return requested ? 1 : 0;
});
// Sets a CSS ratio; 1920 by 1080 becomes "1920 / 1080".
EM_JS(void, tellFrameShape, (int width, int height), {
    document.documentElement.style.setProperty("--frame-shape", width + " / " + height);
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
void pageReportAudio()
{
    reportAudio();
}
bool pageTakeReplayRequest()
{
    return takeReplayRequest() != 0;
}
void pageTellFrameShape()
{
    tellFrameShape(screenWidth, screenHeight);
}
