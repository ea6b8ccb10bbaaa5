#pragma once

#include "offscreen/Coverage.h"
#include "offscreen/Storyboard.h"

#include <raylib.h>

#include <vector>

// Subject and lit shares along the timeline, with the limits, the shots and
// the flagged rows marked.
Image drawCoverageChart(const std::vector<RowCoverage>& rows, const Storyboard& storyboard,
                        const CoverageLimits& limits);
