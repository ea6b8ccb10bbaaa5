/*
 * Draws the show into a render texture of the chosen size and copies it back to the CPU on
 * request. The texture keeps the last frame, so read must follow a draw.
 */
#include "offscreen/SmallFrames.h"

#include "facts/Screen.h"
#include "facts/Timeline.h"

#include <rlgl.h>

#include <stdexcept>

SmallFrames::SmallFrames(FrameGrabber& grabber, FrameSize size)
    : grabber_(grabber), target_(LoadRenderTexture(size.width, size.height))
{
    if (!IsRenderTextureValid(target_)) throw std::runtime_error("cannot set up the small frames");
}

SmallFrames::~SmallFrames()
{
    UnloadRenderTexture(target_);
}

bool SmallFrames::draw(double row)
{
    BeginTextureMode(target_);
    // The 3-D pass takes its aspect from the target; 2-D drawing keeps the
    // screen's coordinates.
    rlMatrixMode(RL_PROJECTION);
    // Replaces the projection that BeginTextureMode set from the target's size, so 2-D positions
    // given in screen pixels shrink to fit.
    rlLoadIdentity();
    rlOrtho(0, screenWidth, screenHeight, 0, 0.0, 1.0);
    rlMatrixMode(RL_MODELVIEW);
    const bool shown = grabber_.intro().drawShow(row, musicSecondsAt(row));
    EndTextureMode();
    return shown;
}

Image SmallFrames::read() const
{
    Image image = LoadImageFromTexture(target_.texture);
    ImageFlipVertical(&image);  // render textures come back bottom row first
    return image;
}

std::optional<Image> SmallFrames::grab(double row)
{
    const double previousRow = row - rows_per_second / framesPerSecond;
    // Drawn only for the eye position it leaves behind; the next draw overwrites its picture.
    if (previousRow >= 0.0) draw(previousRow);
    if (!draw(row)) return std::nullopt;
    return read();
}
