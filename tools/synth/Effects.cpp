/*
 * Processes whole stereo buffers in one pass from first to last frame. The reverb and the echo
 * read one buffer and add only their wet sound to another, while the chorus and the ducking under
 * the voice change the buffer they are given. Filters and delay lines are created afresh in each
 * call, so nothing carries over from one call to the next. The wet sound stops with the input's
 * last frame, so an input needs silence at its end for a tail to ring out.
 */
#include "Effects.h"

#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace synth {
namespace {

// A delay line fed back into itself through a one-pole low-pass. Each lap loses treble first, more
// so the closer damping is to 1. Feedback has to stay below 1 for the sound to die away.
class Comb {
public:
    explicit Comb(std::size_t length) : buffer_(length, 0.0) {}
    double process(double in, double feedback, double damping)
    {
        // The slot is read before it is overwritten, so it holds what was stored one full buffer
        // length ago.
        const double out = buffer_[index_];
        filtered_ = out * (1.0 - damping) + filtered_ * damping;
        buffer_[index_] = in + filtered_ * feedback;
        if (++index_ == buffer_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
    double filtered_ = 0.0;
};

// Thickens the echoes without a filter in its loop. An impulse of 1 comes out as -1 at once, then
// as 1, 0.5, 0.25 and so on, one buffer length apart.
class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0) {}
    double process(double in)
    {
        const double delayed = buffer_[index_];
        buffer_[index_] = in + delayed * 0.5;
        if (++index_ == buffer_.size()) index_ = 0;
        return delayed - in;
    }

private:
    std::vector<double> buffer_;
    std::size_t index_ = 0;
};

// Delay lengths tuned at 44.1 kHz, scaled to our rate; the right channel is
// offset a little for a wide image.
struct ReverbChannel {
    // The spread is added before scaling, so it is counted in samples at 44.1 kHz too. At that
    // rate a spread of 23 makes the first comb 1139 samples long instead of 1116.
    explicit ReverbChannel(std::size_t spread)
    {
        constexpr std::array<std::size_t, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        constexpr std::array<std::size_t, 4> allPasses{556, 441, 341, 225};
        const double scale = sampleRate / 44100.0;
        for (auto c : combs) combFilters.emplace_back(static_cast<std::size_t>((c + spread) * scale));
        for (auto a : allPasses) allPassFilters.emplace_back(static_cast<std::size_t>((a + spread) * scale));
    }
    double process(double in, double feedback, double damping)
    {
        double sum = 0.0;
        // The combs all hear the same input and are summed; the all-passes then run one after
        // another on that sum.
        for (auto& comb : combFilters) sum += comb.process(in, feedback, damping);
        for (auto& allPass : allPassFilters) sum = allPass.process(sum);
        return sum;
    }
    std::vector<Comb> combFilters;
    std::vector<AllPass> allPassFilters;
};

}  // namespace

void applyReverb(const Stereo& in, Stereo& out, double size, double damping, double gain)
{
    ReverbChannel left(0), right(23);
    // A size from 0 to 1 gives a feedback of 0.7 to 0.98. It would reach 1, where the combs no
    // longer decay, at a size of about 1.07.
    const double feedback = 0.7 + 0.28 * size;
    // Cuts the lows before the combs, whose long feedback would otherwise let bass build up.
    Biquad lowCutL = Biquad::highPass(200.0, 0.7), lowCutR = Biquad::highPass(200.0, 0.7);
    for (std::size_t i = 0; i < in.frames(); ++i) {
        // The input is scaled far down because eight combs with high feedback add up. Together
        // with the 0.005 below, a side hears its own channel at 0.020 and the other at 0.015.
        const double mono = (in.left[i] + in.right[i]) * 0.015;
        const double l = left.process(lowCutL.process(mono + in.left[i] * 0.005), feedback, damping);
        const double r = right.process(lowCutR.process(mono + in.right[i] * 0.005), feedback, damping);
        out.add(i, l * gain, r * gain);
    }
}

void applyPingPongDelay(const Stereo& in, Stereo& out, double delaySeconds, double feedback, double gain)
{
    // The delay has to round to at least one sample, as the lines are read before the index is
    // wrapped.
    const auto length = static_cast<std::size_t>(std::lround(delaySeconds * sampleRate));
    std::vector<double> lineL(length, 0.0), lineR(length, 0.0);
    Biquad darkL = Biquad::lowPass(3500.0, 0.7), darkR = Biquad::lowPass(3500.0, 0.7);
    Biquad thinL = Biquad::highPass(250.0, 0.7), thinR = Biquad::highPass(250.0, 0.7);
    std::size_t index = 0;
    for (std::size_t i = 0; i < in.frames(); ++i) {
        const double delayedL = lineL[index], delayedR = lineR[index];
        const double input = (in.left[i] + in.right[i]) * 0.5;
        // Input enters on the left; each repeat crosses to the other side.
        lineL[index] = thinL.process(darkL.process(input + delayedR * feedback));
        // Feedback is applied only on the way back to the left, once per round trip. Filters
        // aside, the repeats come out left at 1, right at 1, left at feedback, right at feedback.
        lineR[index] = thinR.process(darkR.process(delayedL));
        if (++index == length) index = 0;
        out.add(i, delayedL * gain, delayedR * gain);
    }
}

void applyChorus(Stereo& signal, double mix)
{
    const auto maxDelay = static_cast<std::size_t>(0.03 * sampleRate);
    // The taps reach back at most 18 ms, well inside these 30 ms.
    std::vector<float> history(maxDelay + 2, 0.0f);
    std::size_t write = 0;
    auto tap = [&](double delaySamples) {
        double position = static_cast<double>(write) - delaySamples;
        while (position < 0.0) position += static_cast<double>(history.size());
        // The delay is rarely a whole number of samples, so the tap blends two neighbours. Writing
        // at 100 with a delay of 10.25 reads position 89.75: a quarter of sample 89 and three
        // quarters of sample 90.
        const auto a = static_cast<std::size_t>(position);
        const double frac = position - static_cast<double>(a);
        const auto b = (a + 1) % history.size();
        return history[a] * (1.0 - frac) + history[b] * frac;
    };
    for (std::size_t i = 0; i < signal.frames(); ++i) {
        // Stored before the taps are added to this frame, so the history holds only the dry sound
        // and the chorus does not feed itself.
        history[write] = 0.5f * (signal.left[i] + signal.right[i]);
        const double t = static_cast<double>(i) / sampleRate;
        // The left delay sweeps between 8 and 16 ms and the right between 10 and 18 ms, at
        // different speeds, so the sides keep drifting apart.
        const double dl = (0.012 + 0.004 * std::sin(twoPi * 0.31 * t)) * sampleRate;
        const double dr = (0.014 + 0.004 * std::sin(twoPi * 0.27 * t + 1.7)) * sampleRate;
        signal.left[i] += static_cast<float>(mix * tap(dl));
        signal.right[i] += static_cast<float>(mix * tap(dr));
        if (++write == history.size()) write = 0;
    }
}

}  // namespace synth

namespace synth {
namespace {

// Forward and backward through the same filter: no phase shift, so the band
// and what is left of the signal add up to the signal again.
std::vector<float> zeroPhase(const std::vector<float>& in, const std::vector<Biquad>& design)
{
    std::vector<float> out(in);
    // The filter is copied from the design for each pass, so a pass starts with empty state.
    // Running twice also squares the response: a corner at -3 dB ends up at -6 dB.
    for (Biquad filter : design)
        for (auto& x : out) x = static_cast<float>(filter.process(x));
    for (Biquad filter : design)
        for (auto it = out.rbegin(); it != out.rend(); ++it) *it = static_cast<float>(filter.process(*it));
    return out;
}

}  // namespace

void makeRoomForVoice(Stereo& music, const std::vector<float>& voice, double depthDb, double lowHz,
                      double highHz)
{
    // An empty voice must leave here, since max_element below would have no element to point to.
    if (depthDb <= 0.0 || voice.empty()) return;
    // The voice sings where its 10 ms level is within 30 dB of its loudest.
    const std::vector<double> power = movingPower(voice, static_cast<std::ptrdiff_t>(0.005 * sampleRate));
    const double threshold = *std::max_element(power.begin(), power.end()) * 1e-3;
    // A voice of pure silence has no loudest moment to measure against, and the music stays as it
    // is.
    if (threshold <= 0.0) return;
    // The room opens 20 ms ahead of a word and closes as it ends, quickly
    // enough that a kick on the next row keeps its punch.
    const auto ahead = static_cast<std::size_t>(0.02 * sampleRate);
    const double attack = std::exp(-1.0 / (0.01 * sampleRate)),
                 release = std::exp(-1.0 / (0.02 * sampleRate));
    std::vector<float> gain(voice.size());
    double room = 0.0;
    for (std::size_t i = 0; i < voice.size(); ++i) {
        // Looks ahead of sample i, and near the end keeps to the last sample.
        const double singing = power[std::min(i + ahead, voice.size() - 1)] > threshold ? 1.0 : 0.0;
        const double coef = singing > room ? attack : release;
        // Glides towards 1 or 0 instead of switching, which would click. After 10 ms of singing it
        // has covered about 63 % of the way.
        room = coef * room + (1.0 - coef) * singing;
        // Stored as the gain minus 1, the share of the band to add. A depth of 6 dB with the room
        // fully open gives 0.501 - 1, so about half the band is taken away.
        gain[i] = static_cast<float>(dbToGain(-depthDb * room) - 1.0);
    }
    const std::vector<Biquad> band{Biquad::highPass(lowHz, 0.707), Biquad::lowPass(highHz, 0.707)};
    for (auto* channel : {&music.left, &music.right}) {
        // The band is taken from the whole channel before any of it is changed. Music that runs on
        // after the voice's last sample is left alone.
        const auto inBand = zeroPhase(*channel, band);
        for (std::size_t i = 0; i < channel->size() && i < gain.size(); ++i)
            (*channel)[i] += inBand[i] * gain[i];
    }
}

}  // namespace synth
