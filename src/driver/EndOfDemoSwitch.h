#pragma once

// What a frame shows, decided by the "killswitch" track's value at its row.
enum class FrameKind { Scene, Blank, Slide, End };

// Exact comparisons: only 0 (or -0), 2 and 3 mean something; any other
// value, NaN included, gives a black frame.
inline FrameKind frameKindFor(double switchValue)
{
    if (switchValue == 0.0) return FrameKind::Scene;
    if (switchValue == 2.0) return FrameKind::Slide;
    if (switchValue == 3.0) return FrameKind::End;
    return FrameKind::Blank;
}
