#pragma once

// Short-time objective intelligibility (Taal, Hendriks, Heusdens and Jensen,
// 2011): how well the one-third-octave band envelopes of a processed signal
// follow those of the clean speech over 384 ms stretches; about 1 for the
// speech itself, near 0 for something unrelated.
#include <vector>

namespace voicecheck {

// Both signals at `rate`, time-aligned and of equal length. Returns NaN if
// the clean signal holds too little speech (under 384 ms).
double stoi(const std::vector<float>& clean, const std::vector<float>& processed, double rate);

}  // namespace voicecheck
