#pragma once

#include "track.h"

// The end-of-demo switch: its track, "killswitch", sets at every row what the
// frame shows, and its End position ends the run.
enum class SwitchPosition { Scene, Blank, Slide, End };

// Exact comparisons: only 0 (or -0), 2 and 3 mean something; any other
// value, NaN included, gives a black frame.
inline SwitchPosition switchPosition(double switchValue)
{
    if (switchValue == 0.0) return SwitchPosition::Scene;
    if (switchValue == 2.0) return SwitchPosition::Slide;
    if (switchValue == 3.0) return SwitchPosition::End;
    return SwitchPosition::Blank;
}

inline SwitchPosition switchPositionAt(const track* endOfDemoSwitch, double row)
{
    return switchPosition(sync_get_val(endOfDemoSwitch, row));
}
