#pragma once

#include "driver/Timeline.h"

// The rows of the music as the makers count them: 4 beats a bar, the first
// bar beginning at row 16.
inline constexpr int rowsPerBar = 32;
inline constexpr int firstBarRow = 16;
