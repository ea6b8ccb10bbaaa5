#pragma once

#include <raylib.h>

// The window's back buffer with its samples averaged, as the screen shows
// it: read straight from a multisampled back buffer, Mesa's software
// renderer gives one sample a pixel and the frame's edges come out jagged.
class ResolvedBackBuffer {
public:
    // Throws std::runtime_error when the buffer cannot be made.
    ResolvedBackBuffer();
    ~ResolvedBackBuffer();
    ResolvedBackBuffer(const ResolvedBackBuffer&) = delete;
    ResolvedBackBuffer& operator=(const ResolvedBackBuffer&) = delete;

    // Averages the frame drawn so far into this buffer and leaves it bound
    // for reading, until bindWindow().
    void resolveForReading();

    // The window's own buffers, for drawing and reading, again.
    static void bindWindow();

private:
    RenderTexture2D resolved_;
};
