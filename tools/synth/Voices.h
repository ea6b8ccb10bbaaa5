#pragma once

// Renders single notes of the score's instruments into a stereo buffer.
#include "Buffer.h"
#include "Score.h"

#include <cmath>
#include <limits>
#include <vector>

namespace synth {

// A note placed on the timeline, in seconds, ready to be rendered.
struct NoteEvent {
    double start = 0.0;
    double length = 0.0;
    double pitch = 60.0;
    std::vector<double> path;  // glide targets spread over the note
    double velocity = 0.8;
    double slideFrom = std::numeric_limits<double>::quiet_NaN();
    int index = 0;  // position among the instrument's notes, seeds its noise
};

// Automation an instrument's voices read while they play.
struct VoiceControls {
    const Curve* cutoff = nullptr;
    const Curve* resonance = nullptr;
};

// Adds one note of the instrument to `out`.
void renderNote(const Instrument& instrument, const NoteEvent& note, const VoiceControls& controls,
                Stereo& out);

}  // namespace synth
