#pragma once

// A picture of the tune to look at: waveform above a spectrogram, with the
// timeline's landmarks drawn across both.
#include "Buffer.h"
#include "Score.h"

#include <string>

namespace synth {

void writeTunePicture(const std::string& path, const Stereo& mix, const Score& score);

}  // namespace synth
