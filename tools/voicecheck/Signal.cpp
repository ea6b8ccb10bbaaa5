/*
 * Loads and stores mono WAV audio and reshapes sample vectors: rate conversion, band filtering and
 * cutting out a stretch of time. The readers and writers go through a pair of little-endian byte
 * helpers, and the band filter is built from second-order sections run in place over a copy of its
 * input. The processing functions take their input by const reference and return a new vector, so
 * they share no state and can be chained in whatever order a caller needs. Bad files and
 * unsuitable rates are reported by exceptions.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numeric>
#include <numbers>
#include <stdexcept>

namespace voicecheck {
namespace {

// Assembles `size` bytes, lowest first, so the result does not depend on the host's byte order.
// Each byte passes through unsigned char because a negative char would sign-extend and set all the
// higher bits.
std::uint32_t readLe(const std::vector<char>& bytes, std::size_t at, int size)
{
    if (at + static_cast<std::size_t>(size) > bytes.size()) throw std::runtime_error("truncated WAV file");
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |=
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]))
            << (8 * i);
    return value;
}

void putLe(std::ofstream& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// Second-order Butterworth sections (RBJ), run forward then backward.
struct Section {
    // Coefficients are already divided by a0, which is why a0 is not stored and runSection needs
    // no division.
    double b0, b1, b2, a1, a2;
};

Section butterworth(double hz, double rate, bool high)
{
    // The sqrt(0.5) is the Butterworth Q, which puts the 3 dB point of one pass exactly at `hz`.
    const double w = 2.0 * std::numbers::pi * hz / rate, alpha = std::sin(w) / (2.0 * std::sqrt(0.5)),
                 c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b0 = (high ? (1.0 + c) : (1.0 - c)) / 2.0 / a0;
    return {b0, (high ? -(1.0 + c) : (1.0 - c)) / a0, b0, -2.0 * c / a0, (1.0 - alpha) / a0};
}

template <typename It>
void runSection(const Section& s, It begin, It end)
{
    // The filter overwrites its buffer, so the two previous inputs have to be kept here beside the
    // two previous outputs. Both histories start at zero, as if silence came before the first
    // sample.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (auto it = begin; it != end; ++it) {
        const double x = *it, y = s.b0 * x + s.b1 * x1 + s.b2 * x2 - s.a1 * y1 - s.a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        *it = static_cast<float>(y);
    }
}

}  // namespace

Sound readWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0)
        throw std::runtime_error(path + " is not a WAV file");
    Sound sound;
    std::uint32_t format = 0, channels = 0, bits = 0;
    // Walks the chunks after the 12-byte RIFF header until sound data turns up. Unknown chunks are
    // skipped, but "fmt " must come before "data": otherwise channels is still 0 and the format
    // test throws.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = readLe(bytes, at + 4, 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            format = readLe(bytes, at + 8, 2);
            channels = readLe(bytes, at + 10, 2);
            sound.rate = readLe(bytes, at + 12, 4);
            bits = readLe(bytes, at + 22, 2);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (channels != 1 || !((format == 3 && bits == 32) || (format == 1 && bits == 16)))
                throw std::runtime_error(path + ": only mono 16-bit PCM or 32-bit float WAV is read");
            // The declared size is capped by the bytes actually present, so a file cut short
            // yields the samples it still holds. The format test has left bits at 16 or 32, so the
            // divisor is 2 or 4.
            const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / (bits / 8);
            sound.samples.resize(count);
            if (bits == 32) {
                std::memcpy(sound.samples.data(), &bytes[at + 8], count * 4);
            } else {
                // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
                for (std::size_t i = 0; i < count; ++i)
                    sound.samples[i] = static_cast<float>(
                        static_cast<std::int16_t>(readLe(bytes, at + 8 + 2 * i, 2)) / 32768.0);
            }
            return sound;
        }
        // Chunks are padded to an even length and the pad byte is not part of the size: a 5-byte
        // chunk moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    throw std::runtime_error(path + " has no sound data");
}

void writeWav16(const std::string& path, const Sound& sound)
{
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sound.rate);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, 1, 2);
    putLe(out, rate, 4);
    putLe(out, rate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    // Clamping comes before scaling so that a loud sample saturates instead of wrapping in the
    // 16-bit cast: 1.5 is written as 32767 and -1.5 as -32767.
    for (float x : sound.samples)
        putLe(out,
              static_cast<std::uint16_t>(
                  static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f))),
              2);
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<float> resample(const std::vector<float>& in, double fromRate, double toRate)
{
    // Cut off a little under the lower Nyquist frequency; 16 zero crossings
    // of the sinc on each side, Blackman-windowed.
    const double cutoff = 0.5 * std::min(fromRate, toRate) * 0.94 / fromRate;  // cycles per input sample
    // Zero crossings lie 1 / (2 * cutoff) input samples apart. From 48000 to 16000 Hz the cutoff
    // is about 0.157 (7520 Hz), giving a half width of about 51.1 and taps of 52.
    const double halfWidth = 16.0 / (2.0 * cutoff);
    const auto taps = static_cast<std::ptrdiff_t>(std::ceil(halfWidth));
    auto kernel = [&](double d) {
        if (std::abs(d) >= halfWidth) return 0.0;
        const double x = 2.0 * cutoff * d;
        const double sinc =
            std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double p = (d / halfWidth + 1.0) * 0.5;  // 0..1 across the window
        // The factor 2 * cutoff brings the sum of the weights close to 1, so the level survives
        // the rate change.
        return 2.0 * cutoff * sinc *
               (0.42 - 0.5 * std::cos(2.0 * std::numbers::pi * p) +
                0.08 * std::cos(4.0 * std::numbers::pi * p));
    };
    // Whole-number rates repeat the same few sub-sample offsets: weigh each once.
    const auto from = std::llround(fromRate), to = std::llround(toRate);
    // Output m and output m + phases sit at the same sub-sample offset. From 44100 to 16000 Hz the
    // gcd is 100, so there are 160 phases, and 160 outputs span exactly 441 inputs.
    const long long phases = to / std::gcd(from, to);
    if (static_cast<double>(from) != fromRate || static_cast<double>(to) != toRate || phases > 4096)
        throw std::invalid_argument("resampling needs whole-number rates of a simple ratio");
    std::vector<std::vector<double>> weights(static_cast<std::size_t>(phases));
    for (long long phase = 0; phase < phases; ++phase) {
        const double offset = static_cast<double>(phase * from % to) / static_cast<double>(to);
        // The offset lies in [0, 1), so the window can reach one sample further on the right;
        // hence taps + 1.
        for (std::ptrdiff_t k = -taps; k <= taps + 1; ++k)
            weights[static_cast<std::size_t>(phase)].push_back(kernel(static_cast<double>(k) - offset));
    }
    const auto count = static_cast<std::size_t>(static_cast<double>(in.size()) * toRate / fromRate);
    std::vector<float> out(count);
    const auto size = static_cast<std::ptrdiff_t>(in.size());
    for (std::size_t m = 0; m < count; ++m) {
        // Whole-number arithmetic keeps the position exact, so no drift builds up over a long
        // sound.
        const long long position = static_cast<long long>(m) * from;
        const auto base = static_cast<std::ptrdiff_t>(position / to);
        const auto& w = weights[static_cast<std::size_t>(static_cast<long long>(m) % phases)];
        double sum = 0.0;
        for (std::ptrdiff_t k = -taps; k <= taps + 1; ++k) {
            const std::ptrdiff_t n = base + k;
            // Input beyond either end counts as zero, so the output fades slightly at its edges.
            if (n >= 0 && n < size)
                sum += in[static_cast<std::size_t>(n)] * w[static_cast<std::size_t>(k + taps)];
        }
        out[m] = static_cast<float>(sum);
    }
    return out;
}

std::vector<float> bandPass(const std::vector<float>& in, double rate, double low, double high)
{
    std::vector<float> out(in);
    // Each section appears twice to make a fourth-order edge. The reversed run undoes the delay of
    // the forward one; over the four passes an edge frequency loses about 12 dB.
    for (const auto& s : {butterworth(low, rate, true), butterworth(low, rate, true),
                          butterworth(high, rate, false), butterworth(high, rate, false)}) {
        runSection(s, out.begin(), out.end());
        runSection(s, out.rbegin(), out.rend());
    }
    return out;
}

std::vector<float> excerpt(const Sound& sound, double from, double to)
{
    const auto first = static_cast<std::ptrdiff_t>(std::lround(from * sound.rate));
    const auto last = static_cast<std::ptrdiff_t>(std::lround(to * sound.rate));
    // The length depends on the rounded times alone, not on what the sound holds, and is zero if
    // `to` is not after `from`. Starting at -0.01 s at 16000 Hz gives first = -160, so the output
    // opens with 160 zeros.
    std::vector<float> out(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, last - first)), 0.0f);
    for (std::ptrdiff_t n = first; n < last; ++n)
        if (n >= 0 && n < static_cast<std::ptrdiff_t>(sound.samples.size()))
            out[static_cast<std::size_t>(n - first)] = sound.samples[static_cast<std::size_t>(n)];
    return out;
}

}  // namespace voicecheck
