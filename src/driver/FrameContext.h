#pragma once

#include <raylib.h>

// What every evaluation and draw of a frame reads. The driver owns it and
// everything it points at; its users only read it.
struct FrameContext {
    const Shader* shader = nullptr;
    const Texture2D* defaultTexture = nullptr;
    const Music* music = nullptr;
    double row = 0.0;
    int paletteOffsetLocation = -1;
    // Music time of the frame in seconds: the skeletal animations' clock.
    // The intro reads it from the stream; the frame tools derive it from the row.
    float musicSeconds = 0.0f;
};
