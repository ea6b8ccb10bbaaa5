#pragma once

// Plain signal helpers for judging the sung voice: WAV files, resampling,
// a speech-band filter and a small FFT.
#include <complex>
#include <string>
#include <vector>

namespace voicecheck {

struct Sound {
    double rate = 0.0;
    std::vector<float> samples;  // mono
};

// Reads a mono 16-bit PCM or 32-bit float WAV file; throws if it cannot.
Sound readWav(const std::string& path);

// Writes 16-bit mono PCM, the form speech recognisers read.
void writeWav16(const std::string& path, const Sound& sound);

// Band-limited (windowed-sinc) resampling between whole-number rates.
std::vector<float> resample(const std::vector<float>& in, double fromRate, double toRate);

// Zero-phase band-pass between `low` and `high` Hz (4th-order edges run
// forward and back), so levels line up with the samples they came from.
std::vector<float> bandPass(const std::vector<float>& in, double rate, double low, double high);

// Samples [from, to) seconds of `sound`, zeros where it has none.
std::vector<float> excerpt(const Sound& sound, double from, double to);

}  // namespace voicecheck
