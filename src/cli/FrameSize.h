#pragma once

#include "facts/Screen.h"

#include <string_view>

// A picture's or a window's size in pixels: the screen's own unless a
// command line asks for another.
struct FrameSize {
    int width = screenWidth;
    int height = screenHeight;

    bool operator==(const FrameSize&) const = default;
};

// The smallest picture the tools draw: the screen's shape at 1/120 of its sides.
inline constexpr FrameSize smallestFrame{16, 9};

// "WxH" with each side between `smallest`'s and `largest`'s, both included.
// Throws std::invalid_argument: "not a size from 16x9 to 1920x1080: TEXT".
FrameSize parseFrameSize(std::string_view text, FrameSize smallest, FrameSize largest);
