#pragma once

#include <raylib.h>

// The intro's 1920 x 1080 frame drawn off screen and shown scaled to fit
// the window, so everything keeps its place whatever the window's size.
class ScaledFrame {
public:
    ScaledFrame();
    ~ScaledFrame();
    ScaledFrame(const ScaledFrame&) = delete;
    ScaledFrame& operator=(const ScaledFrame&) = delete;

    // Draws into the frame between these two.
    void begin() { BeginTextureMode(target_); }
    void end() { EndTextureMode(); }

    // Fits the frame into the window, centred with black bars.
    void show() const;

private:
    RenderTexture2D target_;
};
