#pragma once

#include "driver/ResolvedFrame.h"

#include <raylib.h>

// The 1920 x 1080 drawing space off screen, multisampled as the window is,
// so a frame drawn here is the frame a 1920 x 1080 window shows; its
// samples are then averaged into a texture to show it from.
// The samples a pixel of the window's own frame has: 0 when it has none.
int windowSamples();

class MultisampledFrame {
public:
    MultisampledFrame();
    ~MultisampledFrame();
    MultisampledFrame(const MultisampledFrame&) = delete;
    MultisampledFrame& operator=(const MultisampledFrame&) = delete;

    // Draws into the frame between these two; end() resolves it into texture().
    void begin();
    void end();

    // Stored upside down, as render textures are.
    const Texture2D& texture() const { return resolved_.texture(); }

private:
    void release();

    ResolvedFrame resolved_;
    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    unsigned int depth_ = 0;
};
