#pragma once

#include "cli/FrameSize.h"

#include <optional>
#include <string>

// How the intro meets its screen: full screen in the show's own video mode,
// in a window, or over a whole display at that display's own size.
enum class ScreenMode { FullScreen, Window, Borderless };

// A display as the system lists it: its place on the desktop and its size.
struct DisplayArea {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Its place in the window system's own list, -1 when only joined to
    // the desktop (a second X screen under Xinerama).
    int monitor = -1;
};

// The intro's command line; nothing given is the show as it always runs.
struct IntroOptions {
    ScreenMode mode = ScreenMode::FullScreen;
    FrameSize windowSize{1280, 720};
    // Counted from 1; 0 leaves the choice to the system.
    int display = 0;
    // From the system's list: the display asked for, or the first for a
    // borderless window.
    std::optional<DisplayArea> displayArea;
    bool loop = false;
    double fromRow = 0.0;
};

// The options after the program's name. A call that makes no sense throws
// std::invalid_argument saying why.
IntroOptions parseIntroOptions(int argc, char** argv);

// The usage text, for the program named.
std::string introUsage(const std::string& program);
