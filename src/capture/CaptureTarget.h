#pragma once

#include "driver/Intro.h"
#include "driver/ResolvedFrame.h"

// Where the capture draws: the hidden window's back buffer, never presented,
// read back with its samples averaged, so every pixel is the frame tool's
// and the screen's: a framebuffer of our own, with or without
// multisampling, gives polygon edges that differ. Alpha is kept opaque, as
// the frame tool reads it.
class CaptureTarget {
public:
    CaptureTarget();
    CaptureTarget(const CaptureTarget&) = delete;
    CaptureTarget& operator=(const CaptureTarget&) = delete;
    ~CaptureTarget();

    // Draws the show at `row` and leaves the frame bound for reading; false
    // when the show has ended by then.
    bool draw(Intro& intro, double row);

private:
    ResolvedFrame resolved_;
};
