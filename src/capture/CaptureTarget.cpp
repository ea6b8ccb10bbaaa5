/*
 * Draws show frames into the window's back buffer and resolves them for reading, with alpha writes
 * masked from construction to destruction.
 */
#include "capture/CaptureTarget.h"

#include "facts/Timeline.h"

#include <GL/gl.h>
#include <rlgl.h>

CaptureTarget::CaptureTarget()
{
    BeginDrawing();
    ClearBackground(BLACK);
    rlDrawRenderBatchActive();
    // Only text edges blend alpha, and nothing reads it.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

CaptureTarget::~CaptureTarget()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

bool CaptureTarget::draw(Intro& intro, double row)
{
    ResolvedFrame::bindWindow();
    const bool shown = intro.drawFrame(row, musicSecondsAt(row));
    // raylib batches its draw calls; what is still batched must reach the buffer before it is
    // resolved.
    rlDrawRenderBatchActive();
    resolved_.resolveForReading();
    return shown;
}
