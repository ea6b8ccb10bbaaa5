/*
 * While `playing_` is set, a pass steps the intro and reports its row; otherwise it polls for a
 * replay, which restarts at row 0.
 */
#include "web/PageShow.h"

#include "web/PageBridge.h"

PageShow::PageShow(double startRow) : intro_(Presentation::Live)
{
    start(startRow);
    pageReportAudio();
}

void PageShow::start(double row)
{
    intro_.startMusic(row);
    playing_ = true;
}

void PageShow::frame()
{
    canvas_.follow();
    if (!playing_) {
        if (pageTakeReplayRequest()) start(0.0);
        return;
    }
    if (IsKeyPressed(KEY_ESCAPE)) {
        // finish() calls EndDrawing itself, so Escape, caught before step(), must open a frame
        // first.
        BeginDrawing();
        finish();
        return;
    }
    if (!intro_.step()) {
        finish();  // inside the frame the end abandoned
        return;
    }
    pageFrameShown(intro_.frame().row);
}

void PageShow::finish()
{
    canvas_.useFullSize();
    ClearBackground(BLACK);
    intro_.drawClosingSlide();
    EndDrawing();
    StopMusicStream(*intro_.frame().music);
    playing_ = false;
    pageShowEnded();
}
