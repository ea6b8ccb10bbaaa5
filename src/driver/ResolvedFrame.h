#pragma once

#include <raylib.h>

// A 1920 x 1080 frame with its samples averaged, as a screen shows it. Read
// straight from a multisampled buffer, Mesa's software renderer gives one
// sample a pixel and the frame's edges come out jagged; and a multisampled
// buffer cannot be drawn from at all.
class ResolvedFrame {
public:
    // Throws raylib::RaylibException when the frame cannot be made.
    ResolvedFrame();
    ~ResolvedFrame();
    ResolvedFrame(const ResolvedFrame&) = delete;
    ResolvedFrame& operator=(const ResolvedFrame&) = delete;

    // Averages the samples of what was drawn so far into `framebuffer`
    // (0, the window's back buffer, or an off-screen one) into this frame.
    void resolve(unsigned int framebuffer);

    // The window's back buffer resolved, then left bound for reading the
    // pixels until bindWindow().
    void resolveForReading();

    // The window's own buffers, for drawing and reading, again.
    static void bindWindow();

    // Stored upside down, as render textures are.
    const Texture2D& texture() const { return resolved_.texture; }

private:
    RenderTexture2D resolved_;
};
