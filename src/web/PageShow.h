#pragma once

#include "driver/Intro.h"
#include "web/CanvasSize.h"

// The live show in a page: the intro on the music clock, one frame for each
// pass of the browser's main loop. Escape or the show's end stop the tune
// and leave the closing slide up until the viewer asks to see it again.
class PageShow {
public:
    // The show from the start, or from `startRow` on (a link to a moment).
    explicit PageShow(double startRow = 0.0);
    PageShow(const PageShow&) = delete;
    PageShow& operator=(const PageShow&) = delete;

    // One pass of the main loop.
    void frame();

private:
    void finish();
    void start(double row);

    Intro intro_;
    CanvasSize canvas_;
    bool playing_ = false;
};
