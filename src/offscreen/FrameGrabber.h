#pragma once

#include "driver/Intro.h"
#include "driver/ResolvedFrame.h"

#include <raylib.h>

#include <optional>

// Renders the intro off screen at any row, exactly as the live intro would
// show it there.
class FrameGrabber {
public:
    FrameGrabber();
    FrameGrabber(const FrameGrabber&) = delete;
    FrameGrabber& operator=(const FrameGrabber&) = delete;

    // The 1920 x 1080 frame at `row`, or nothing when the show has ended by
    // then. The frame 1/60 s earlier is drawn first, because the lighting
    // uses the eye position of the previous frame.
    std::optional<Image> grab(double row);

    // Draws the frame at `row` and keeps it in the back buffer; false past the end.
    bool draw(double row);

    // Draws the frame at `row` as `grab` sees it, the frame 1/60 s earlier
    // shown first, and keeps it in the back buffer; false past the end.
    bool drawSettled(double row);

    // The frame last drawn, read back before it is presented.
    Image read();

    Intro& intro() { return intro_; }

private:
    Intro intro_;
    ResolvedFrame resolved_;
};
