#pragma once

#include "cli/FrameSize.h"
#include "driver/IntroOptions.h"

// The window's configuration flags for a live show in `mode`.
unsigned int liveWindowFlags(ScreenMode mode);

// The size the window opens at: the show's own in full screen.
FrameSize openingSize(const IntroOptions& options);

// Puts the just-opened window on the display `options` chose.
void placeWindow(const IntroOptions& options);
