#pragma once

#include "report/ShowReport.h"

#include <raylib.h>

// The report as one timeline strip: the storyboard's shots, motion a beat
// (still beats and still runs of more than four bars in red), the picture's
// sharp changes, the subjects' share of the screen, loudness a bar, and the
// tune's section changes across all of it.
Image drawReportStrip(const ShowReport& report);
