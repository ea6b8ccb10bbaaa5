/*
 * Builds a complete WAV image in memory, header first, and hands it to writeWholeFile in one
 * piece.
 */
#include "WavFile.h"

#include "Dsp.h"
#include "output/WholeFile.h"

#include <cstdint>

namespace synth {
namespace {

void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xffu);
}

}  // namespace

void writeWavFloat(const std::string& path, const std::vector<float>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 4);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::string out = "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 8 + 18 of format chunk and 8 of data header
    // make 38, plus the samples.
    put(out, 38 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 18, 4);
    put(out, 3, 2);  // IEEE float
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 4, 4);
    put(out, 4, 2);
    put(out, 32, 2);
    put(out, 0, 2);  // no extension
    out += "data";
    put(out, dataBytes, 4);
    // Copies the floats as they lie in memory, so the host must be little-endian.
    out.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    writeWholeFile(path, out);
}

}  // namespace synth
