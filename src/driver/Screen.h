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
