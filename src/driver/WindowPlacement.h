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

// The display a full-screen or borderless window covers, if known.
std::optional<DisplayArea> displayOpenedOn(const IntroOptions& options);

// Whether the window is to have multisampled pixels of its own. Beyond
// 3840 x 2160 it has none: at 7680 x 4320 four samples a pixel make
// clearing, presenting and swapping the screen take seconds a frame
// without a GPU, while the frame itself is drawn off screen with them.
bool multisampledWindow(const FrameSize& opening, const std::optional<DisplayArea>& display);
