#pragma once

#include "facts/Screen.h"

#include <optional>

// A capture runs on its own clock: frame n is shown n / framesPerSecond
// seconds into the tune.

double rowOfFrame(int frame);
double secondsOfFrame(int frame);

// The frames a capture writes, first and last included.
struct FrameSpan {
    int first = 0;
    int last = -1;
    int count() const { return last - first + 1; }
};

// The frames whose rows lie between `fromRow` and `toRow` (both included),
// cut at the show's last frame; nothing when no frame is left.
std::optional<FrameSpan> framesBetween(double fromRow, double toRow, int lastShowFrame);
