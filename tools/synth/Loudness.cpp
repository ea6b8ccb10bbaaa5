/*
 * Measures a stereo signal the way broadcast meters do. For loudness, each channel runs through
 * two filters in series, their squared outputs are summed per 100 ms, and overlapping blocks built
 * from those sums are averaged behind two gates. For peaks, each sample is compared with values
 * interpolated between it and the next one. truePeakDb() reduces that envelope to its single
 * highest value, while the limiter reads the whole envelope.
 */
#include "Loudness.h"

#include "Dsp.h"

#include <array>
#include <cmath>

namespace synth {
namespace {

// The two K-weighting stages for 48 kHz.
Biquad preFilter()
{
    return Biquad(1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585);
}
Biquad rlbFilter()
{
    return Biquad(1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621);
}

constexpr int oversampling = 4;
constexpr int tapsPerPhase = 12;

// Windowed-sinc interpolator split into its four phases.
std::array<std::array<double, tapsPerPhase>, oversampling> interpolator()
{
    std::array<std::array<double, tapsPerPhase>, oversampling> phases{};
    constexpr int taps = oversampling * tapsPerPhase;
    for (int k = 0; k < taps; ++k) {
        // Tap k sits k/4 samples along, centred on k = 24. Phase 0 therefore gets whole numbers,
        // where the sinc is zero except at tap 6, and phase 1 sits a quarter sample off.
        const double x = (k - taps / 2.0) / oversampling;
        const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double window = 0.5 - 0.5 * std::cos(twoPi * (k + 0.5) / taps);
        phases[k % oversampling][k / oversampling] = sinc * window;
    }
    return phases;
}

}  // namespace

double integratedLoudness(const Stereo& signal)
{
    const std::size_t block = 19200, step = 4800;                  // 400 ms blocks, 75 % overlap
    std::vector<double> squares(signal.frames() / step + 1, 0.0);  // per 100 ms
    // Filters carry state from sample to sample, so each channel needs its own pair.
    Biquad preL = preFilter(), preR = preFilter(), rlbL = rlbFilter(), rlbR = rlbFilter();
    for (std::size_t i = 0; i < signal.frames(); ++i) {
        const double l = rlbL.process(preL.process(signal.left[i]));
        const double r = rlbR.process(preR.process(signal.right[i]));
        squares[i / step] += l * l + r * r;
    }
    std::vector<double> blocks;
    // Only whole blocks count: a tail too short to fill one is left out.
    for (std::size_t start = 0; start + block <= signal.frames(); start += step) {
        double sum = 0.0;
        for (std::size_t q = 0; q < block / step; ++q) sum += squares[start / step + q];
        blocks.push_back(sum / block);
    }
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double z : blocks) {
            if (-0.691 + 10.0 * std::log10(z + 1e-20) > threshold) {
                sum += z;
                ++count;
            }
        }
        // When nothing passes the gate, the tiny value keeps the logarithm finite.
        return count ? sum / count : 1e-20;
    };
    const double ungated = -0.691 + 10.0 * std::log10(gatedMean(-70.0));
    // The second gate is relative: if the first pass gives -14 LUFS, blocks at or below -24 are
    // dropped, so quiet passages do not pull the result down.
    return -0.691 + 10.0 * std::log10(gatedMean(ungated - 10.0));
}

std::vector<float> truePeakEnvelope(const Stereo& signal)
{
    static const auto phases = interpolator();
    std::vector<float> peaks(signal.frames(), 0.0f);
    for (const auto* channel : {&signal.left, &signal.right}) {
        const auto& x = *channel;
        for (std::size_t n = 0; n < x.size(); ++n) {
            // Starting from the sample itself means the envelope never falls below the plain
            // sample peak.
            double peak = std::abs(x[n]);
            for (const auto& phase : phases) {
                double sum = 0.0;
                for (int j = 0; j < tapsPerPhase; ++j) {
                    // Tap 6 lands on sample n, matching the centre of the interpolator. Taps that
                    // reach past either end are skipped, which treats the outside as silence.
                    const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(n) + tapsPerPhase / 2 - j;
                    if (index >= 0 && index < static_cast<std::ptrdiff_t>(x.size()))
                        sum += x[index] * phase[j];
                }
                peak = std::max(peak, std::abs(sum));
            }
            peaks[n] = std::max(peaks[n], static_cast<float>(peak));
        }
    }
    return peaks;
}

double truePeakDb(const Stereo& signal)
{
    float peak = 0.0f;
    for (float p : truePeakEnvelope(signal)) peak = std::max(peak, p);
    return gainToDb(peak);
}

}  // namespace synth
