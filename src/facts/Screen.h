#pragma once

// The intro's drawing space and the frame rate it is made for, read by the
// intro and by every tool that draws, records or times it.
inline constexpr int screenWidth = 1920;
inline constexpr int screenHeight = 1080;
inline constexpr int framesPerSecond = 60;

// Where a picture of that size goes to sit at the centre of the screen.
inline constexpr int centredX(int width)
{
    return (screenWidth - width) / 2;
}
inline constexpr int centredY(int height)
{
    return (screenHeight - height) / 2;
}

// Where the drawing space shows on a display of another size, in the
// display's pixels: as large as fits whole, centred, never stretched; the
// rest of the display stays black. Whole pixels, so a frame shown at its own
// size is copied pixel for pixel.
struct FrameFit {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const FrameFit&) const = default;
};

inline constexpr FrameFit fitFrame(int displayWidth, int displayHeight)
{
    if (displayWidth <= 0 || displayHeight <= 0) return {};
    // Wide displays get bars at the sides, tall ones above and below;
    // the other side is rounded to the nearest pixel.
    const long long wide = static_cast<long long>(displayWidth) * screenHeight;
    const long long tall = static_cast<long long>(displayHeight) * screenWidth;
    int width = displayWidth;
    int height = displayHeight;
    if (wide > tall)
        width = static_cast<int>((2 * tall + screenHeight) / (2 * screenHeight));
    else
        height = static_cast<int>((2 * wide + screenWidth) / (2 * screenWidth));
    return {(displayWidth - width) / 2, (displayHeight - height) / 2, width, height};
}
