/*
 * Turns a raw mix into one with a wanted loudness and a bounded peak. shapeMix() filters each
 * channel, brings the result to a fixed reference loudness and compresses it. levelMix() then
 * searches for the gain that still meets the target after limiting, taking its limiter curve from
 * a peak envelope measured once. Both change the mix in place.
 */
#include "Master.h"

#include "Dsp.h"
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace synth {
namespace {

// Both channels share one level and one gain, so a loud sound on one side does not shift the
// stereo image. At a threshold of -24 dB and ratio 2, a level of -18 dB is 6 over and is turned
// down by 3 dB.
void compress(Stereo& mix, double thresholdDb, double ratio, double attack, double release)
{
    // One-pole smoothing: after the given time the level has covered about 63 % of the way to a
    // new steady power.
    const double attackCoef = std::exp(-1.0 / (attack * sampleRate));
    const double releaseCoef = std::exp(-1.0 / (release * sampleRate));
    double level = 0.0;
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        const double power = 0.5 * (mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i]);
        const double coef = power > level ? attackCoef : releaseCoef;
        level = coef * level + (1.0 - coef) * power;
        const double levelDb = 10.0 * std::log10(level + 1e-20);
        const double over = levelDb - thresholdDb;
        if (over <= 0.0) continue;
        const auto gain = static_cast<float>(dbToGain(-over * (1.0 - 1.0 / ratio)));
        mix.left[i] *= gain;
        mix.right[i] *= gain;
    }
}

// Gain per sample that keeps gain * peak under the ceiling: the needed gain
// is spread over a short look-ahead window on both sides, released slowly,
// then smoothed so that no sample exceeds what its neighbourhood needs.
std::vector<float> limiterGain(const std::vector<float>& peaks, double gain, double ceiling)
{
    const std::size_t n = peaks.size();
    const std::size_t look = static_cast<std::size_t>(0.0015 * sampleRate);
    std::vector<float> need(n);
    // The gain is capped at 1, so the limiter only turns down. The floor of 1e-9 avoids dividing
    // by zero in silence. With a ceiling of 0.8 and a scaled peak of 1.6, the need is 0.5.
    for (std::size_t i = 0; i < n; ++i)
        need[i] = static_cast<float>(std::min(1.0, ceiling / std::max(1e-9, peaks[i] * gain)));
    // Sliding minimum over [i - look, i + look].
    std::vector<float> held(n);
    // Holds indices whose needs rise from front to back, so the front is the minimum. Each index
    // enters and leaves at most once, which keeps the search linear in the signal length.
    std::deque<std::size_t> window;
    // Runs past the end by the look-ahead, so that the last samples become centres too.
    for (std::size_t i = 0; i < n + look; ++i) {
        if (i < n) {
            while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
            window.push_back(i);
        }
        if (i < look) continue;
        const std::size_t centre = i - look;
        while (window.front() + look < centre) window.pop_front();
        held[centre] = need[window.front()];
    }
    const double releaseCoef = std::exp(-1.0 / (0.06 * sampleRate));
    double current = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        // The gain drops at once but recovers exponentially towards 1. From 0.5 with no further
        // need, it is back at about 0.82 after 60 ms.
        current = std::min<double>(held[i], 1.0 - (1.0 - current) * releaseCoef);
        held[i] = static_cast<float>(current);
    }
    // Running sums give each average below from one subtraction, whatever the window's width.
    std::vector<double> prefix(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + held[i];
    // Must not exceed the look-ahead: each held value averaged within the signal then already
    // covers the centre's own need, so the average cannot rise above it.
    const std::ptrdiff_t half = static_cast<std::ptrdiff_t>(look / 2);
    const double count = static_cast<double>(2 * half + 1);
    std::vector<float> smooth(n);
    for (std::ptrdiff_t c = 0; c < static_cast<std::ptrdiff_t>(n); ++c) {
        const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, c - half);
        const std::ptrdiff_t last = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(n) - 1, c + half);
        // Outside the signal the gain counts as 1.
        const double outside = count - static_cast<double>(last - first + 1);
        smooth[c] = static_cast<float>((prefix[last + 1] - prefix[first] + outside) / count);
    }
    return smooth;
}

}  // namespace

void shapeMix(Stereo& mix, const Settings& master)
{
    for (auto* channel : {&mix.left, &mix.right}) {
        // Created inside the loop so that each channel starts with fresh filter state.
        Biquad lowCut1 = Biquad::highPass(master.number("low_cut", 28.0), 0.54);
        Biquad lowCut2 = Biquad::highPass(master.number("low_cut", 28.0), 1.31);
        Biquad low =
            Biquad::shelf(master.number("low_shelf_hz", 90.0), master.number("low_shelf_db", 0.0), false);
        Biquad high =
            Biquad::shelf(master.number("high_shelf_hz", 9000.0), master.number("high_shelf_db", 0.0), true);
        for (auto& x : *channel)
            x = static_cast<float>(high.process(low.process(lowCut2.process(lowCut1.process(x)))));
    }
    // Compress around a known level so the threshold means the same for any mix.
    const double toReference = dbToGain(-20.0 - integratedLoudness(mix));
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        mix.left[i] *= static_cast<float>(toReference);
        mix.right[i] *= static_cast<float>(toReference);
    }
    compress(mix, master.number("comp_threshold", -24.0), master.number("comp_ratio", 2.0),
             master.number("comp_attack", 0.015), master.number("comp_release", 0.2));
}

MasterResult levelMix(Stereo& mix, double targetLufs, double ceilingDb)
{
    // Measured on the unscaled mix and reused in each pass; limiterGain() multiplies the trial
    // gain in.
    const auto peaks = truePeakEnvelope(mix);
    const double ceiling = dbToGain(ceilingDb);
    double gainDb = targetLufs - integratedLoudness(mix);
    Stereo limited(0);
    MasterResult result{};
    for (int pass = 0; pass < 5; ++pass) {
        const double gain = dbToGain(gainDb);
        const auto gains = limiterGain(peaks, gain, ceiling);
        limited = mix;
        for (std::size_t i = 0; i < mix.frames(); ++i) {
            limited.left[i] = static_cast<float>(mix.left[i] * gain * gains[i]);
            limited.right[i] = static_cast<float>(mix.right[i] * gain * gains[i]);
        }
        result.loudness = integratedLoudness(limited);
        if (std::abs(result.loudness - targetLufs) < 0.05) break;
        // Limiting costs loudness, so the shortfall is added to the next trial gain: a result of
        // -14.6 against -14 adds 0.6 dB. Each pass limits the original mix afresh, and the fifth
        // is kept even if it is not within 0.05 dB.
        gainDb += targetLufs - result.loudness;
    }
    mix = std::move(limited);
    result.truePeak = truePeakDb(mix);
    return result;
}

}  // namespace synth
