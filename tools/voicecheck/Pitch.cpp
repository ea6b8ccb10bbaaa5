/*
 * Finds the pitch of a signal every 10 ms and measures how far a frequency lies from a note. For
 * each frame trackPitch compares a window with copies of itself shifted by growing lags,
 * normalises the differences, takes the first clear dip as the period and refines it between
 * samples. Frames do not depend on each other: the difference buffer is shared but refilled each
 * time.
 */
#include "Pitch.h"

#include <cmath>

namespace voicecheck {
namespace {

// A dip of the normalised difference under this counts as periodic.
constexpr double threshold = 0.2;

}  // namespace

std::vector<PitchFrame> trackPitch(const std::vector<float>& signal, double rate, double lowest,
                                   double highest)
{
    // At 16 kHz, 50 to 500 Hz means lags from 32 to 322. The extra 2 leave room for a neighbour
    // beyond the longest period, which the interpolation reads.
    const auto maxLag = static_cast<std::size_t>(rate / lowest) + 2;
    const auto minLag = static_cast<std::size_t>(rate / highest);
    const std::size_t window = maxLag;  // one longest period compared with the next
    const auto step = static_cast<std::size_t>(0.01 * rate);
    std::vector<PitchFrame> frames;
    std::vector<double> d(maxLag + 1);
    // The bound keeps the window in range even at the largest lag. With the numbers above a frame
    // needs 645 samples, and a shorter signal gives no frames.
    for (std::size_t start = 0; start + window + maxLag + 1 <= signal.size(); start += step) {
        PitchFrame frame;
        frame.seconds = (static_cast<double>(start) + 0.5 * static_cast<double>(window + maxLag)) / rate;
        double energy = 0.0;
        for (std::size_t i = 0; i < window + maxLag; ++i)
            energy += double(signal[start + i]) * signal[start + i];
        frame.level = std::sqrt(energy / static_cast<double>(window + maxLag));
        // Cumulative-mean-normalised difference.
        double running = 0.0;
        d[0] = 1.0;
        for (std::size_t lag = 1; lag <= maxLag; ++lag) {
            double sum = 0.0;
            for (std::size_t i = 0; i < window; ++i) {
                const double diff = double(signal[start + i]) - signal[start + i + lag];
                sum += diff * diff;
            }
            running += sum;
            // Divides the difference by the mean over the lags so far. Digital silence has a sum
            // of 0 and is set to 1.0, so it stays above the threshold and counts as unvoiced.
            d[lag] = running > 0.0 ? sum * static_cast<double>(lag) / running : 1.0;
        }
        std::size_t best = 0;
        // Takes the first dip, not the deepest: multiples of the period match about as well and
        // would report the pitch an octave or more too low. The inner loop walks down to the
        // bottom of that dip.
        for (std::size_t lag = std::max<std::size_t>(minLag, 2); lag < maxLag; ++lag) {
            if (d[lag] < threshold) {
                while (lag + 1 < maxLag && d[lag + 1] < d[lag]) ++lag;
                best = lag;
                break;
            }
        }
        if (best > 0) {
            // Parabolic interpolation between the neighbouring lags.
            const double a = d[best - 1], b = d[best], c = d[best + 1];
            const double denominator = a - 2.0 * b + c;
            // Moves towards the lower neighbour: 0.3, 0.1, 0.2 give 0.5 * 0.1 / 0.3, about 0.17 of
            // a lag towards the third.
            const double shift = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
            frame.hz = rate / (static_cast<double>(best) + shift);
        }
        frames.push_back(frame);
    }
    return frames;
}

double centsFrom(double hz, double midi)
{
    // MIDI note 69 is 440 Hz. Positive means sharp: 880 Hz against note 69 gives 1200. Needs hz
    // above 0, so measurePhrase skips unvoiced frames first.
    return 1200.0 * std::log2(hz / 440.0) - 100.0 * (midi - 69.0);
}

}  // namespace voicecheck
