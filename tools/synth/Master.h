#pragma once

// The master bus: clean-up EQ, glue compression, loudness to target and a
// true-peak limiter.
#include "Buffer.h"
#include "Score.h"

namespace synth {

struct MasterResult {
    double loudness;  // LUFS after the limiter
    double truePeak;  // dBTP after the limiter
};

// Low cut (also removes DC), shelves, and compression, in place.
void shapeMix(Stereo& mix, const Settings& master);

// Scales and limits `mix` in place so that its integrated loudness meets
// `targetLufs` while its true peak stays under `ceilingDb`.
MasterResult levelMix(Stereo& mix, double targetLufs, double ceilingDb);

}  // namespace synth
