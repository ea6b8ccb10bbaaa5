#pragma once

#include "cli/FrameSize.h"
#include "driver/IntroOptions.h"

// The window's configuration flags for a live show in `mode`.
unsigned int liveWindowFlags(ScreenMode mode);

// The mode the screen can give: a screen joined to the desktop has no video
// mode of its own to switch, so full screen there covers it borderless.
ScreenMode shownMode(const IntroOptions& options);

// The size the window opens at: the show's own in full screen.
FrameSize openingSize(const IntroOptions& options);

// Puts the just-opened window on the display `options` chose.
void placeWindow(const IntroOptions& options);
