/*
 * Copies the window's multisampled frame into a plain texture, since its pixels cannot be read
 * directly. Call resolveForReading(), read, then bindWindow().
 */
#include "driver/ResolvedBackBuffer.h"

#include "facts/Screen.h"

#include <rlgl.h>

#include <stdexcept>

ResolvedBackBuffer::ResolvedBackBuffer() : resolved_(LoadRenderTexture(screenWidth, screenHeight))
{
    if (!IsRenderTextureValid(resolved_)) throw std::runtime_error("cannot set up the frame's read-back");
}

ResolvedBackBuffer::~ResolvedBackBuffer()
{
    UnloadRenderTexture(resolved_);
}

void ResolvedBackBuffer::resolveForReading()
{
    constexpr int colourBufferBit = 0x4000;
    // Framebuffer 0 is the window's; blitting from it averages the samples.
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, resolved_.id);
    rlBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, screenWidth, screenHeight, colourBufferBit);
    // Reads now come from the copy, while drawing goes to the window again.
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, resolved_.id);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
}

void ResolvedBackBuffer::bindWindow()
{
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
}
