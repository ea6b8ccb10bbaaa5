#include "WavFile.h"

#include "Dsp.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace synth {
namespace {

void put(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

}  // namespace

void writeWavFloat(const std::string& path, const std::vector<float>& samples)
{
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 4);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    out.write("RIFF", 4);
    put(out, 38 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 18, 4);
    put(out, 3, 2);  // IEEE float
    put(out, 1, 2);
    put(out, rate, 4);
    put(out, rate * 4, 4);
    put(out, 4, 2);
    put(out, 32, 2);
    put(out, 0, 2);  // no extension
    out.write("data", 4);
    put(out, dataBytes, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(dataBytes));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace synth
