/*
 * Loads the tune's audio and turns sample vectors into curves on which the start of a sound can be
 * timed. The filters and level curves return a new vector as long as their input, so an index
 * means the same moment all through a chain such as band-pass, peak hold and onset search. Seconds
 * become samples through musicSampleRate, so the signals must have that rate.
 */
#include "TuneAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace tuneTest {

const orv::audio::DecodedOgg& music()
{
    static const auto decoded = orv::audio::readOggVorbis(TUNE_MUSIC_OGG);
    return decoded;
}

const orv::audio::DecodedOgg& clickTrack()
{
    static const auto decoded = orv::audio::readOggVorbis(TUNE_CLICK_OGG);
    return decoded;
}

// The synthesizer writes the voice as mono 32-bit float WAV.
std::vector<float> vocalStem()
{
    std::ifstream in(TUNE_VOCALS_WAV, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The RIFF header takes 12 bytes; after it each chunk is a 4-byte name, a 4-byte size and its
    // data. A file that cannot be opened gives no bytes, so the loop is skipped and the throw
    // reports it.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // A size beyond the end of the file is cut to the bytes present, which keeps the copy
            // inside the buffer.
            std::vector<float> samples(std::min<std::size_t>(size, bytes.size() - at - 8) / 4);
            std::memcpy(samples.data(), &bytes[at + 8], samples.size() * 4);
            return samples;
        }
        at += 8 + size;
    }
    throw std::runtime_error("no data in " TUNE_VOCALS_WAV);
}

std::vector<float> level(const std::vector<float>& signal, double windowSeconds)
{
    const auto half = static_cast<std::ptrdiff_t>(windowSeconds * musicSampleRate / 2);
    // prefix[i] sums the squares of the samples before i, so a window's sum is one subtraction
    // however wide it is.
    std::vector<double> prefix(signal.size() + 1, 0.0);
    for (std::size_t i = 0; i < signal.size(); ++i) prefix[i + 1] = prefix[i] + double(signal[i]) * signal[i];
    std::vector<float> out(signal.size());
    const auto n = static_cast<std::ptrdiff_t>(signal.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // At the ends the window is cut short and divided by the samples it really holds, so the
        // level does not sag there.
        const auto a = std::max<std::ptrdiff_t>(0, i - half), b = std::min(n, i + half + 1);
        out[i] = static_cast<float>(std::sqrt((prefix[b] - prefix[a]) / double(b - a)));
    }
    return out;
}

std::vector<float> peakHold(const std::vector<float>& signal, double windowSeconds)
{
    const auto window = static_cast<std::size_t>(windowSeconds * musicSampleRate);
    std::vector<float> out(signal.size());
    std::deque<std::size_t> candidates;  // indices of falling magnitudes
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // A sample no louder than a newer one can never be the maximum again, so it goes and the
        // front stays the loudest. With a window of 2, magnitudes 3, 1, 2, 0 give 3, 3, 3, 2.
        while (!candidates.empty() && std::abs(signal[candidates.back()]) <= std::abs(signal[i]))
            candidates.pop_back();
        candidates.push_back(i);
        if (candidates.front() + window < i) candidates.pop_front();
        out[i] = std::abs(signal[candidates.front()]);
    }
    return out;
}

std::vector<float> lowPassZeroPhase(const std::vector<float>& signal, double hz)
{
    const double w = 2.0 * std::numbers::pi * hz / musicSampleRate,
                 alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
    const double a0 = 1 + alpha, b0 = (1 - std::cos(w)) / 2 / a0, b1 = (1 - std::cos(w)) / a0, b2 = b0;
    const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    std::vector<float> out(signal);
    auto pass = [&](auto begin, auto end) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto it = begin; it != end; ++it) {
            const double x = *it, y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            *it = static_cast<float>(y);
        }
    };
    pass(out.begin(), out.end());
    // The backward pass cancels the forward pass's delay. The signal is filtered twice, so it is
    // about 6 dB down at `hz`, not 3.
    pass(out.rbegin(), out.rend());
    return out;
}

std::vector<float> bandPassZeroPhase(const std::vector<float>& signal, double low, double high)
{
    auto band = lowPassZeroPhase(signal, high);
    const auto below = lowPassZeroPhase(signal, low);
    for (std::size_t i = 0; i < band.size(); ++i) band[i] -= below[i];
    return band;
}

double onsetTime(const std::vector<float>& level, double from, double to, double peakFrom, double peakUntil,
                 double fraction)
{
    auto index = [&](double t) {
        return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, t) * musicSampleRate), 0,
                                       level.size());
    };
    // The peak range must hold at least one sample, because the result of max_element is
    // dereferenced.
    const float peak = *std::max_element(level.begin() + index(peakFrom), level.begin() + index(peakUntil));
    for (std::size_t i = index(from); i < index(to); ++i)
        if (level[i] >= fraction * peak) return static_cast<double>(i) / musicSampleRate;
    return -1.0;
}

}  // namespace tuneTest
