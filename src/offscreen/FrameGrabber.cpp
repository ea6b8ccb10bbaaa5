/*
 * Draws the intro at a given row with the matching music time and reads the pixels back; a
 * successful draw leaves the frame open, so read or EndDrawing must close it before the next one.
 */
#include "offscreen/FrameGrabber.h"

#include "facts/Screen.h"
#include "facts/Timeline.h"

#include <rlgl.h>

FrameGrabber::FrameGrabber() : intro_(Presentation::Hosted) {}

bool FrameGrabber::draw(double row)
{
    return intro_.drawFrame(row, musicSecondsAt(row));
}

Image FrameGrabber::read()
{
    // Flushes the geometry raylib still holds in its batch, which would otherwise be absent from
    // the pixels read.
    rlDrawRenderBatchActive();
    resolved_.resolveForReading();
    Image image{rlReadScreenPixels(screenWidth, screenHeight), screenWidth, screenHeight, 1,
                PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    ResolvedFrame::bindWindow();
    EndDrawing();
    return image;
}

bool FrameGrabber::drawSettled(double row)
{
    // Music time never runs backwards past 0: the first frame has no previous one.
    const double previousRow = row - rows_per_second / framesPerSecond;
    if (previousRow >= 0.0 && draw(previousRow)) EndDrawing();
    return draw(row);
}

std::optional<Image> FrameGrabber::grab(double row)
{
    if (!drawSettled(row)) return std::nullopt;
    return read();
}
