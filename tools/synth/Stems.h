#pragma once

#include <initializer_list>
#include <vector>

namespace synth {

// The highest sample the stems may reach: -1 dBFS.
constexpr double stemPeakCeiling = 0.891;

// The one gain for all the stems, so they keep their levels against each
// other: 1 when they stay under the ceiling, else what brings the loudest
// down to it. Float files above full scale clip in players and in any
// conversion to integer samples.
double stemGain(std::initializer_list<const std::vector<float>*> stems);

}  // namespace synth
