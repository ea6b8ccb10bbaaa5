#pragma once

#include "driver/MultisampledFrame.h"
#include "facts/Screen.h"
#include "driver/ShaderHolder.h"

#include <raylib.h>

#include <optional>

// Shows the intro's 1920 x 1080 frames on a screen of any size, where
// fitFrame() places them. A screen of exactly that size gets them drawn
// straight on it; any other gets them drawn off screen, with the same
// multisampling, then scaled into place on black.
class FramePresenter {
public:
    // Once the window is open.
    FramePresenter();

    // Begins the screen's frame: what is drawn until endFrame() lands in the
    // 1920 x 1080 drawing space.
    void beginFrame();

    // Puts that drawing on the screen. The screen's frame stays open for
    // drawing in screen pixels until EndDrawing().
    void endFrame();

    // Where the frame shows on the screen, in its pixels.
    FrameFit fit() const;

private:
    void prepareFor(const FrameFit& place);
    // Anywhere but the whole of a 1920 x 1080 screen, or on a screen without
    // multisampling.
    bool drawingOffScreen() const
    {
        return !(place_ == FrameFit{0, 0, screenWidth, screenHeight}) || !windowMultisampled_;
    }
    void showFitted(const FrameFit& place);

    bool windowMultisampled_ = true;
    FrameFit place_;  // where the frame being drawn goes
    std::optional<MultisampledFrame> offScreen_;
    std::optional<ShaderHolder> shrink_;
    int spreadLocation_ = -1;
};
