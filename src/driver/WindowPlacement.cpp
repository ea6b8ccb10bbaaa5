/*
 * Turns the options into the window's flags, opening size and position. Size and position both
 * depend on shownMode(), so a full-screen request that becomes borderless opens at the display's
 * size and at its corner. placeWindow() needs a window that is already open.
 */
#include "driver/WindowPlacement.h"

#include "driver/Displays.h"
#include "facts/Screen.h"

#include <raylib.h>

#include <GLFW/glfw3.h>

#include <algorithm>

namespace {

bool fillsDisplay(const IntroOptions& options)
{
    return options.displayArea && shownMode(options) == ScreenMode::Borderless;
}

}  // namespace

ScreenMode shownMode(const IntroOptions& options)
{
    // A negative monitor index marks an area without a monitor to switch; without a chosen area,
    // full screen stays full screen.
    if (options.mode == ScreenMode::FullScreen && options.displayArea && options.displayArea->monitor < 0)
        return ScreenMode::Borderless;
    return options.mode;
}

unsigned int liveWindowFlags(ScreenMode mode)
{
    switch (mode) {
    case ScreenMode::Window: return FLAG_WINDOW_RESIZABLE | FLAG_MSAA_4X_HINT | FLAG_VSYNC_HINT;
    case ScreenMode::Borderless: return FLAG_WINDOW_UNDECORATED | FLAG_MSAA_4X_HINT | FLAG_VSYNC_HINT;
    case ScreenMode::FullScreen: break;
    }
    return FLAG_FULLSCREEN_MODE | FLAG_MSAA_4X_HINT | FLAG_VSYNC_HINT;
}

FrameSize openingSize(const IntroOptions& options)
{
    if (fillsDisplay(options)) return {options.displayArea->width, options.displayArea->height};
    if (options.mode == ScreenMode::Window) return options.windowSize;
    return {screenWidth, screenHeight};
}

void placeWindow(const IntroOptions& options)
{
    if (!options.displayArea) return;
    const DisplayArea& area = *options.displayArea;
    if (shownMode(options) == ScreenMode::FullScreen) {
        // Opened full screen on the primary display; the same mode on the chosen one.
#ifndef __EMSCRIPTEN__
        int count = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        // The index is not negative here, since shownMode() has made such a display borderless. An
        // index past GLFW's list leaves the window where it opened.
        if (area.monitor < count)
            glfwSetWindowMonitor(static_cast<GLFWwindow*>(GetWindowHandle()), monitors[area.monitor], 0, 0,
                                 screenWidth, screenHeight, GLFW_DONT_CARE);
#endif
        return;
    }
    if (fillsDisplay(options)) {
        SetWindowPosition(area.x, area.y);
        return;
    }
    // A window sits in the middle of its display, its corner on it when larger.
    const FrameSize size = openingSize(options);
    // A 1280 x 720 window on a 1920 x 1080 display whose corner is at 1920, 0 goes to 2240, 180. A
    // larger window would give a negative margin, which becomes 0.
    SetWindowPosition(area.x + std::max(0, (area.width - size.width) / 2),
                      area.y + std::max(0, (area.height - size.height) / 2));
}

bool multisampledWindow(const FrameSize& opening, const std::optional<DisplayArea>& display)
{
    constexpr FrameSize bound{3840, 2160};
    const auto within = [&](int width, int height) { return width <= bound.width && height <= bound.height; };
    // Each side is tested by itself and the bound is included: 3840 x 2160 passes, 3841 x 100 does
    // not. With the display unknown, the opening size decides alone.
    if (!within(opening.width, opening.height)) return false;
    return !display || within(display->width, display->height);
}

std::optional<DisplayArea> displayOpenedOn(const IntroOptions& options)
{
    if (options.displayArea || options.mode == ScreenMode::Window) return options.displayArea;
    // With no display chosen, the first one listed is taken.
    const std::vector<DisplayArea> displays = listDisplays();
    if (displays.empty()) return std::nullopt;
    return displays.front();
}
