#pragma once

#include "driver/FrameContext.h"
#include "sync/AnimatedValue.h"

#include <raylib.h>

// The sung line near the bottom of the screen, with its current word in orange.
struct KaraokeOverlay {
    const Camera3D* camera = nullptr;  // the 3-D pass's camera, resumed after the text
    AnimatedValue visible;             // 0 hidden, 1 first line, 2 second line
    AnimatedValue index;               // the highlighted word
};

// Called inside the 3-D pass: leaves 3-D mode for the text and resumes it.
void DrawKaraoke(const KaraokeOverlay& overlay, const FrameContext& frame);
