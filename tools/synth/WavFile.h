#pragma once

#include <string>
#include <vector>

namespace synth {

// Writes a mono 32-bit float WAV file at our sample rate, whole or not at
// all; throws std::runtime_error saying why not.
void writeWavFloat(const std::string& path, const std::vector<float>& samples);

}  // namespace synth
