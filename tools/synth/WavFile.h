#pragma once

#include <string>
#include <vector>

namespace synth {

// Writes a mono 32-bit float WAV file at our sample rate.
void writeWavFloat(const std::string& path, const std::vector<float>& samples);

}  // namespace synth
