#pragma once

#include "driver/IntroOptions.h"

#include <string>
#include <vector>

// The displays as the system lists them, the first the system's primary;
// empty without a display. Asked before the intro's window opens.
std::vector<DisplayArea> listDisplays();

// One line a display, "  N: WxH at X,Y NAME", under a heading; or a line
// saying there is none.
std::string displaysText(const std::vector<DisplayArea>& displays);
