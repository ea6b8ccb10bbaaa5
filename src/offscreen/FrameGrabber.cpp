#include "offscreen/FrameGrabber.h"

#include "driver/Screen.h"
#include "driver/Timeline.h"

#include <rlgl.h>

#include <stdexcept>

FrameGrabber::FrameGrabber()
    : intro_(Presentation::Hosted), resolved_(LoadRenderTexture(screenWidth, screenHeight))
{
    if (!IsRenderTextureValid(resolved_)) throw std::runtime_error("cannot set up the frame's read-back");
}

FrameGrabber::~FrameGrabber()
{
    UnloadRenderTexture(resolved_);
}

bool FrameGrabber::draw(double row)
{
    return intro_.drawFrame(row, musicSecondsAt(row));
}

Image FrameGrabber::read()
{
    rlDrawRenderBatchActive();
    constexpr int colourBufferBit = 0x4000;
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, resolved_.id);
    rlBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, screenWidth, screenHeight, colourBufferBit);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, resolved_.id);
    Image image{rlReadScreenPixels(screenWidth, screenHeight), screenWidth, screenHeight, 1,
                PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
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
