#pragma once

// Loudness and peak as broadcast meters read them: K-weighted, gated
// integrated loudness and a 4x oversampled true peak.
#include "Buffer.h"

#include <vector>

namespace synth {

double integratedLoudness(const Stereo& signal);  // LUFS

// The highest oversampled magnitude over both channels around each sample.
std::vector<float> truePeakEnvelope(const Stereo& signal);
double truePeakDb(const Stereo& signal);  // dBTP

}  // namespace synth
