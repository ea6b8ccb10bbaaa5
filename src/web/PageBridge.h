#pragma once

// What the intro tells the page around its canvas, and what it asks of it.
// The page's script defines the receiving side on its Module object.

// A frame at `row` was shown.
void pageFrameShown(double row);

// The show has ended (by itself or by Escape); the closing slide is up.
void pageShowEnded();

// Something the viewer should read instead of the show.
void pageMessage(const char* text);

// Says on the console whether the tune is heard: the browser may hold the
// sound of a page the viewer has not touched yet, and release it later.
void pageReportAudio();

// True once each time the viewer asked to see the show again.
bool pageTakeReplayRequest();

// Gives the page the frame's shape: it fits the canvas to its window by the
// same rule as the intro fits the frame to a screen (fitFrame).
void pageTellFrameShape();
