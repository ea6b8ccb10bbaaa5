#pragma once

#include "cli/FrameSize.h"
#include "offscreen/FrameGrabber.h"

#include <raylib.h>

#include <optional>

// The intro's frames drawn straight at a smaller size, for tools that look at
// many of them: the 3-D pass at the target's own resolution, the karaoke line
// and the closing slide placed as on the 1920 x 1080 screen and scaled with it.
class SmallFrames {
public:
    // Throws std::runtime_error when the off-screen target cannot be made.
    SmallFrames(FrameGrabber& grabber, FrameSize size);
    SmallFrames(const SmallFrames&) = delete;
    SmallFrames& operator=(const SmallFrames&) = delete;
    ~SmallFrames();

    // Draws the frame at `row`; false past the end of the show. Its lighting
    // sees the eye of the frame drawn before it, as in the intro.
    bool draw(double row);

    // The frame last drawn, top row first.
    Image read() const;

    // The frame at `row` as FrameGrabber::grab draws it: the frame 1/60 s
    // earlier first. Nothing past the end of the show.
    std::optional<Image> grab(double row);

    Intro& intro() { return grabber_.intro(); }
    int width() const { return target_.texture.width; }
    int height() const { return target_.texture.height; }

private:
    FrameGrabber& grabber_;
    RenderTexture2D target_{};
};
