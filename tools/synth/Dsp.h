/*
 * Generates, filters and measures audio one sample at a time, with level and pitch conversions
 * beside it. The oscillator, the noise source and the two filters carry state from call to call,
 * so a voice or channel needs its own object and must call it once per sample, in order. The
 * envelope and the moving power are the opposite: they are computed from their arguments alone, so
 * they can be asked for at any point. Frequencies are in hertz and become per-sample steps through
 * sampleRate.
 */
#pragma once

// Small signal-processing building blocks shared by the instruments, the
// effects and the master bus. Everything runs at the music's sample rate.
#include "facts/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace synth {

inline constexpr double sampleRate = musicSampleRate;
inline constexpr double twoPi = 2.0 * std::numbers::pi;

// Equal temperament with note 69 at 440 Hz; twelve notes up doubles it, so 81 gives 880 Hz.
inline double midiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}
inline double gainToDb(double gain)
{
    // The floor keeps the logarithm finite: a gain of 0 reads as -240 dB.
    return 20.0 * std::log10(std::max(gain, 1e-12));
}

// White noise from a seeded xorshift, so every render is identical.
class Noise {
public:
    // Xorshift never leaves a state of zero, so a zero seed is replaced by 1.
    explicit Noise(std::uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    double next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 2^32 - 1, so dividing by 2^31 and subtracting 1 gives values
        // strictly between -1 and 1.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

// Residual that removes the aliasing step of a naive saw or square edge.
inline double polyBlep(double phase, double increment)
{
    // Just after the wrap the residual climbs from -1 to 0 within one sample step. For a saw at
    // phase 0 the raw value is -1, and subtracting the residual of -1 gives 0, the middle of the
    // jump.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    // The last step before the wrap is the mirror image, rising from 0 towards 1; outside these
    // two spans the wave is left alone.
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class Wave { Sine, Saw, Square, Pulse, Triangle };

// Phase is counted in cycles from 0 up to 1, not in radians. It is kept between calls, so pitch
// and wave may change on any sample without the phase jumping.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : phase_(phase) {}
    double next(Wave wave, double hz, double pulseWidth = 0.5)
    {
        // Capping the step below half a cycle keeps the two correction spans of polyBlep from
        // overlapping, and holds the pitch under half the sample rate.
        const double inc = std::min(hz / sampleRate, 0.45);
        double out = 0.0;
        switch (wave) {
        case Wave::Sine: out = std::sin(twoPi * phase_); break;
        case Wave::Saw: out = 2.0 * phase_ - 1.0 - polyBlep(phase_, inc); break;
        case Wave::Square: pulseWidth = 0.5; [[fallthrough]];
        case Wave::Pulse: {
            // Moves the falling edge to phase 0, where polyBlep expects a jump. With a width of
            // 0.25, phase 0.25 becomes 0.25 + 0.75 = 1, which wraps to 0.
            double shifted = phase_ + (1.0 - pulseWidth);
            shifted -= std::floor(shifted);
            out = (phase_ < pulseWidth ? 1.0 : -1.0) + polyBlep(phase_, inc) - polyBlep(shifted, inc);
            out += 2.0 * pulseWidth - 1.0;  // keep the pulse free of DC
            break;
        }
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has corners but no jumps, so it
        // takes no polyBlep.
        case Wave::Triangle: out = 1.0 - 4.0 * std::abs(phase_ - 0.5); break;
        }
        phase_ += inc;
        phase_ -= std::floor(phase_);
        return out;
    }
    double phase() const { return phase_; }

private:
    double phase_;
};

// Zero-delay-feedback state-variable filter; resonance 0..1.
class StateVariableFilter {
public:
    struct Outputs {
        double low, band, high;
    };
    // Only the coefficients change here, not the two integrator states, so the cutoff can be swept
    // while sound runs through.
    void set(double cutoffHz, double resonance)
    {
        const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
        // The tangent makes up for the frequency warping of the digital integrators, so the cutoff
        // lands on fc. It grows without bound at half the sample rate, which the clamp to 0.45
        // keeps away from.
        const double g = std::tan(std::numbers::pi * fc / sampleRate);
        // Damping falls from 2 at no resonance to 0.02 at full, and never to 0, where the filter
        // would ring for ever.
        k_ = 2.0 - 1.98 * std::clamp(resonance, 0.0, 1.0);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    Outputs process(double in)
    {
        // The feedback loop is solved algebraically for this sample instead of using the last
        // output. ic1_ and ic2_ are the integrator states and must be updated after v1 and v2 are
        // both known.
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, in - k_ * v1 - v2};
    }

private:
    double k_ = 2.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Classic biquad with the usual cookbook designs.
class Biquad {
public:
    static Biquad lowPass(double hz, double q) { return design(hz, q, 0); }
    static Biquad highPass(double hz, double q) { return design(hz, q, 1); }
    static Biquad bandPass(double hz, double q) { return design(hz, q, 2); }
    static Biquad shelf(double hz, double gainDb, bool high)
    {
        // The square root of the linear gain, as the formulas apply it twice: far inside the shelf
        // the gain is a * a, so 6 dB comes out as 6 dB.
        const double a = std::pow(10.0, gainDb / 40.0);
        const double w = twoPi * hz / sampleRate;
        const double cw = std::cos(w), sw = std::sin(w);
        const double alpha = sw / 2.0 * std::sqrt(2.0);
        // The high shelf is the low one with the sign of its cosine terms turned, so one set of
        // formulas serves both.
        const double s = high ? -1.0 : 1.0;
        const double sq = 2.0 * std::sqrt(a) * alpha;
        const double b0 = a * ((a + 1) - s * (a - 1) * cw + sq);
        const double b1 = s * 2 * a * ((a - 1) - s * (a + 1) * cw);
        const double b2 = a * ((a + 1) - s * (a - 1) * cw - sq);
        const double a0 = (a + 1) + s * (a - 1) * cw + sq;
        const double a1 = -s * 2 * ((a - 1) + s * (a + 1) * cw);
        const double a2 = (a + 1) + s * (a - 1) * cw - sq;
        return Biquad(b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
    }
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2)
    {
    }
    double process(double in)
    {
        const double out = b0_ * in + z1_;
        // z1_ takes the old z2_, so it must be updated before z2_ is overwritten.
        z1_ = b1_ * in - a1_ * out + z2_;
        z2_ = b2_ * in - a2_ * out;
        return out;
    }

private:
    static Biquad design(double hz, double q, int kind)
    {
        const double w = twoPi * std::clamp(hz, 5.0, sampleRate * 0.45) / sampleRate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        double b0 = 0, b1 = 0, b2 = 0;
        if (kind == 0) {
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = b0;
        } else if (kind == 1) {
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = b0;
        } else {
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
        }
        // Dividing by a0 lets process leave out that coefficient.
        return Biquad(b0 / a0, b1 / a0, b2 / a0, -2 * cw / a0, (1 - alpha) / a0);
    }
    double b0_, b1_, b2_, a1_, a2_;
    double z1_ = 0.0, z2_ = 0.0;
};

// Mean power of `signal` over the 2 * half + 1 samples centred on each of
// its samples; the window is cut short at either end.
inline std::vector<double> movingPower(const std::vector<float>& signal, std::ptrdiff_t half)
{
    const auto n = static_cast<std::ptrdiff_t>(signal.size());
    // prefix[i] is the sum of the squares before sample i, so a window costs one subtraction
    // whatever its width. Doubles keep that difference accurate late in a long signal.
    std::vector<double> prefix(signal.size() + 1, 0.0);
    for (std::size_t i = 0; i < signal.size(); ++i) prefix[i + 1] = prefix[i] + double(signal[i]) * signal[i];
    std::vector<double> power(signal.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // The window is a up to but not including b. With 10 samples and half = 2, sample 5
        // averages 3 to 7, while sample 0 averages only 0 to 2 and divides by 3.
        const auto a = std::max<std::ptrdiff_t>(0, i - half), b = std::min(n, i + half + 1);
        power[static_cast<std::size_t>(i)] = (prefix[b] - prefix[a]) / double(b - a);
    }
    return power;
}

// Attack-decay-sustain-release level at time t of a note held for `held`
// seconds; closed form, so a note can be rendered from any point.
struct Adsr {
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.2;

    double levelWhileHeld(double t) const
    {
        if (t < attack) return t / attack;
        // Decay is a time constant, not a length: one decay after the attack, the defaults give
        // 0.7 + 0.3 * 0.37, about 0.81.
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) / std::max(decay, 1e-4));
    }
    double level(double t, double held) const
    {
        if (t < held) return levelWhileHeld(t);
        // The release starts from the level reached at note-off, so a note let go during its
        // attack does not jump.
        return levelWhileHeld(held) * std::exp(-(t - held) / std::max(release, 1e-4));
    }
    // Time after note-off at which the release has fallen below -60 dB.
    double tail() const { return release * 7.0; }
};

}  // namespace synth
