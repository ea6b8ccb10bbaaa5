#pragma once

#include "cli/FrameSize.h"

// The player's window: as asked when the screen holds it, else the largest
// size of the same shape that it holds, so no part of the picture is off
// screen.
FrameSize windowOnScreen(FrameSize asked, FrameSize screen);
