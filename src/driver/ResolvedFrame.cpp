/*
 * Takes the averaged frame by a GL blit into a render texture owned here. The blit rebinds both
 * the read and the draw target, so resolve() ends by giving both back to the window, and
 * resolveForReading() can bind this frame only after that.
 */
#include "driver/ResolvedFrame.h"

#include "driver/RaylibException.h"
#include "facts/Screen.h"

#include <rlgl.h>

ResolvedFrame::ResolvedFrame() : resolved_(LoadRenderTexture(screenWidth, screenHeight))
{
    if (!IsRenderTextureValid(resolved_))
        throw raylib::RaylibException("Failed to create the off-screen frame");
}

ResolvedFrame::~ResolvedFrame()
{
    UnloadRenderTexture(resolved_);
}

void ResolvedFrame::resolve(unsigned int framebuffer)
{
    constexpr int colourBufferBit = 0x4000;
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, framebuffer);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, resolved_.id);
    // Both rectangles have the same size because GL does not scale a multisampled source.
    rlBlitFramebuffer(0, 0, screenWidth, screenHeight, 0, 0, screenWidth, screenHeight, colourBufferBit);
    bindWindow();
}

void ResolvedFrame::resolveForReading()
{
    resolve(0);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, resolved_.id);
}

void ResolvedFrame::bindWindow()
{
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
}
