#pragma once

// Fundamental frequency by the YIN method (de Cheveigné and Kawahara, 2002):
// the lag at which the signal best repeats itself.
#include <vector>

namespace voicecheck {

struct PitchFrame {
    double seconds = 0.0;  // centre of the frame
    double hz = 0.0;       // 0 when unvoiced
    double level = 0.0;    // RMS of the frame
};

// One frame every 10 ms; frequencies between `lowest` and `highest` Hz.
std::vector<PitchFrame> trackPitch(const std::vector<float>& signal, double rate, double lowest,
                                   double highest);

// Distance in cents from `hz` to the MIDI note `midi`.
double centsFrom(double hz, double midi);

}  // namespace voicecheck
