/*
 * Turns one note into samples and adds them to a stereo buffer. renderNote picks a renderer from
 * the instrument's type; the renderer reads its settings, builds oscillators, noise and filters as
 * locals, and hands forEachSample a lambda that makes one sample at a time. No state survives a
 * note, so no note changes how another sounds. Only the synth type reads the automation; its
 * samples pass from oscillators and sub into the filter, and the level envelope comes last.
 */
#include "Voices.h"

#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace synth {
namespace {

std::size_t firstSample(const NoteEvent& note)
{
    // Clamped before the cast, since size_t can't hold a negative. A note that starts before zero
    // moves to sample 0 and still plays from its beginning.
    return static_cast<std::size_t>(std::max(0L, std::lround(note.start * sampleRate)));
}

// Runs `sample(t)` for every sample from the note's start for `seconds`.
template <typename Fn>
void forEachSample(const NoteEvent& note, double seconds, Stereo& out, Fn&& sample)
{
    const std::size_t first = firstSample(note);
    const std::size_t last = std::min(out.frames(), first + static_cast<std::size_t>(seconds * sampleRate));
    // i indexes the whole buffer while t counts from the note's first sample. A note starting past
    // the buffer's end leaves last below first and runs no samples.
    for (std::size_t i = first; i < last; ++i) sample(i, static_cast<double>(i - first) / sampleRate);
}

Wave waveNamed(const std::string& name)
{
    if (name == "saw" || name == "supersaw") return Wave::Saw;
    if (name == "square") return Wave::Square;
    if (name == "pulse") return Wave::Pulse;
    if (name == "triangle") return Wave::Triangle;
    return Wave::Sine;
}

// Evaluates a smooth function of time every 16 samples and interpolates
// linearly in between: envelopes cost one exp per block, not per sample.
template <typename Fn>
class ControlRate {
public:
    explicit ControlRate(Fn fn) : fn_(std::move(fn)) {}
    double next(double t)
    {
        // The block position comes from the number of calls, not from t, so next must be called
        // once for each consecutive sample. On the fifth call count_ is 4 and the value is a
        // quarter of the way from from_ to to_.
        if (count_ == 0) {
            from_ = fn_(t);
            to_ = fn_(t + block / sampleRate);
        }
        const double value = from_ + (to_ - from_) * count_ / block;
        count_ = (count_ + 1) % block;
        return value;
    }

private:
    static constexpr int block = 16;
    Fn fn_;
    int count_ = 0;
    double from_ = 0.0, to_ = 0.0;
};

// Pitch of the note at time t: slides in from the previous note, walks its
// glide path, and wobbles with delayed vibrato.
class PitchCurve {
public:
    // Only a reference to the note is kept, so it must outlive the curve. The octave setting
    // becomes semitones: -1 gives -12.
    PitchCurve(const Settings& s, const NoteEvent& note)
        : note_(note), glide_(s.number("glide", 0.05)), vibrato_(s.number("vibrato", 0.0)),
          vibratoRate_(s.number("vibrato_rate", 5.5)), vibratoDelay_(s.number("vibrato_delay", 0.25)),
          octave_(12.0 * s.number("octave", 0.0))
    {
    }

    double at(double t) const
    {
        double pitch = note_.pitch;
        if (!note_.path.empty()) {
            // The path replaces both pitch and slideFrom, each target getting an equal share of
            // the note. With length 2 and four targets, t = 1.2 gives j = 2, a segment that began
            // at 1.0. The min keeps the last target through the release, when t runs past the
            // length.
            const double segment = note_.length / static_cast<double>(note_.path.size());
            const auto j = std::min(note_.path.size() - 1, static_cast<std::size_t>(t / segment));
            pitch = note_.path[j];
            // A third of glide is the time constant, so after glide seconds about 5% of the
            // distance is left.
            if (j > 0) pitch += (note_.path[j - 1] - pitch) * std::exp(-(t - j * segment) / (glide_ / 3.0));
        } else if (!std::isnan(note_.slideFrom)) {
            // NaN in slideFrom means there is no pitch to slide from, and the note starts on its
            // own.
            pitch += (note_.slideFrom - pitch) * std::exp(-t / (glide_ / 3.0));
        }
        // The sine starts at zero when the delay ends and its depth, in semitones, grows over 0.3
        // s, so the pitch doesn't step. By default full depth comes at 0.55 s.
        if (vibrato_ > 0.0 && t > vibratoDelay_) {
            const double fadeIn = std::min(1.0, (t - vibratoDelay_) / 0.3);
            pitch += vibrato_ * fadeIn * std::sin(twoPi * vibratoRate_ * (t - vibratoDelay_));
        }
        return pitch + octave_;
    }

private:
    const NoteEvent& note_;
    double glide_, vibrato_, vibratoRate_, vibratoDelay_, octave_;
};

// What a synth voice's settings say.
struct SynthSound {
    explicit SynthSound(const Settings& s)
        : waveName(s.text("wave", "saw")), wave(waveNamed(waveName)), fm(waveName == "fm"),
          voices(static_cast<int>(s.number("voices", waveName == "supersaw" ? 7 : 1))),
          detune(s.number("detune", 0.2)), width(s.number("width", 0.7)), pulseWidth(s.number("pw", 0.5)),
          sub(s.number("sub", 0.0)), amp{s.number("attack", 0.005), s.number("decay", 0.3),
                                         s.number("sustain", 0.7), s.number("release", 0.15)},
          filterEnv{s.number("f_attack", 0.002), s.number("f_decay", 0.25), s.number("f_sustain", 0.0),
                    s.number("f_release", amp.release)},
          baseCutoff(s.number("cutoff", 20000.0)), resonance(s.number("resonance", 0.1)),
          envAmount(s.number("env_amount", 0.0)), keyTrack(s.number("keytrack", 0.5)),
          filterName(s.text("filter", "lp")), drive(s.number("drive", 0.0)),
          fmRatio(s.number("fm_ratio", 1.0)), fmIndex(s.number("fm_index", 2.0)),
          fmDecay(s.number("fm_decay", 0.4)), fmSustain(s.number("fm_sustain", 0.2))
    {
    }

    // Members are initialised in this order: wave, fm and voices read waveName, and filterEnv
    // takes its default release from amp, so those two must stay ahead of their readers.
    std::string waveName;
    Wave wave;
    bool fm;
    int voices;
    double detune, width, pulseWidth, sub;
    Adsr amp, filterEnv;
    double baseCutoff, resonance, envAmount, keyTrack;
    std::string filterName;
    double drive, fmRatio, fmIndex, fmDecay, fmSustain;
};

// Detuned copies of one oscillator, spread across the stereo field, each
// starting at its own phase.
class Unison {
public:
    // Dividing by the square root of the voice count keeps loudness roughly level as voices are
    // added, since copies at unrelated phases add in power: seven voices each get about 0.38.
    Unison(const SynthSound& sound, int noteIndex) : gain_(1.0 / std::sqrt(static_cast<double>(sound.voices)))
    {
        Noise seed(0x1234u + static_cast<std::uint32_t>(noteIndex) * 7919u);
        const int voices = sound.voices;
        for (int v = 0; v < voices; ++v) {
            oscillators_.emplace_back(0.5 + 0.5 * seed.next());
            const double spread = voices == 1 ? 0.0 : 2.0 * v / (voices - 1) - 1.0;
            // Detune is in semitones, and the curve pulls inner voices closer together. With
            // detune 0.2 the outer voices sit 0.2 off and a voice at spread 1/3 about 0.058.
            ratios_.push_back(std::pow(2.0, sound.detune * spread * (0.8 + 0.2 * std::abs(spread)) / 12.0));
            // Flipping every other voice keeps pitch and side apart: with seven voices the three
            // flat ones land left, right, left, rather than all on the left.
            pans_.push_back(sound.width * (v % 2 == 0 ? spread : -spread));
        }
    }

    void add(Wave wave, double hz, double pulseWidth, double& left, double& right)
    {
        for (std::size_t v = 0; v < oscillators_.size(); ++v) {
            const double value = oscillators_[v].next(wave, hz * ratios_[v], pulseWidth) * gain_;
            // A centred voice has full level on both sides, and panning only lowers the far side:
            // pan 0.7 leaves 0.3 on the left and 1 on the right.
            left += value * std::min(1.0, 1.0 - pans_[v]);
            right += value * std::min(1.0, 1.0 + pans_[v]);
        }
    }

private:
    std::vector<Oscillator> oscillators_;
    std::vector<double> ratios_, pans_;
    double gain_;
};

// Two-operator FM whose index falls from its peak to a sustained share.
class FmPair {
public:
    double next(const SynthSound& sound, double hz, double t)
    {
        const double index =
            sound.fmIndex * (sound.fmSustain + (1.0 - sound.fmSustain) * std::exp(-t / sound.fmDecay));
        const double value = std::sin(twoPi * carrier_ + index * std::sin(twoPi * modulator_));
        carrier_ += hz / sampleRate;
        modulator_ += hz * sound.fmRatio / sampleRate;
        // Phases are counted in cycles; dropping whole ones doesn't change the sine and keeps
        // precision on long notes.
        carrier_ -= std::floor(carrier_);
        modulator_ -= std::floor(modulator_);
        return value;
    }

private:
    double carrier_ = 0.0, modulator_ = 0.0;
};

// The voice's stereo filter: its cutoff follows the automation, the filter
// envelope and the key; drive saturates what comes out.
class VoiceFilter {
public:
    // Holds references only, so sound, controls and note must outlive the filter. The mode is
    // settled once to spare string comparisons per sample; an unknown name means low-pass.
    VoiceFilter(const SynthSound& sound, const VoiceControls& controls, const NoteEvent& note)
        : sound_(sound), controls_(controls), note_(note), type_(sound.filterName == "hp"   ? 2
                                                                 : sound.filterName == "bp" ? 1
                                                                                            : 0)
    {
    }

    void retune(double t, double pitch)
    {
        // Automation is read at song time, the envelope at note time. Both offsets are in octaves:
        // base 1000, env_amount 2 at level 0.5 and keytrack 0.5 at pitch 72 give 1000 * 2^(1 +
        // 0.5), about 2828 Hz.
        const double base =
            controls_.cutoff ? controls_.cutoff->at(note_.start + t, sound_.baseCutoff) : sound_.baseCutoff;
        const double res = controls_.resonance ? controls_.resonance->at(note_.start + t, sound_.resonance)
                                               : sound_.resonance;
        const double cutoff =
            base * std::pow(2.0, sound_.envAmount * sound_.filterEnv.level(t, note_.length) +
                                     sound_.keyTrack * (pitch - 60.0) / 12.0);
        left_.set(cutoff, res);
        right_.set(cutoff, res);
    }

    void process(double& left, double& right)
    {
        const auto fl = left_.process(left);
        const auto fr = right_.process(right);
        left = type_ == 2 ? fl.high : type_ == 1 ? fl.band : fl.low;
        right = type_ == 2 ? fr.high : type_ == 1 ? fr.band : fr.low;
        // Applied before the level envelope, so a fading note keeps its saturation. The divisor
        // holds back the added gain: at drive 1 quiet signals rise by 1.33 and peaks stay below
        // 0.67.
        if (sound_.drive > 0.0) {
            left = std::tanh(left * (1.0 + sound_.drive)) / (1.0 + sound_.drive * 0.5);
            right = std::tanh(right * (1.0 + sound_.drive)) / (1.0 + sound_.drive * 0.5);
        }
    }

private:
    const SynthSound& sound_;
    const VoiceControls& controls_;
    const NoteEvent& note_;
    int type_;
    StateVariableFilter left_, right_;
};

void renderSynth(const Settings& s, const NoteEvent& note, const VoiceControls& controls, Stereo& out)
{
    const SynthSound sound(s);
    const PitchCurve pitch(s, note);
    Unison unison(sound, note.index);
    Oscillator subOscillator;
    FmPair fm;
    VoiceFilter filter(sound, controls, note);
    double lastPitch = -1.0, hz = 0.0;
    ControlRate level([&](double at) { return sound.amp.level(at, note.length) * note.velocity; });

    forEachSample(note, note.length + sound.amp.tail(), out, [&](std::size_t i, double t) {
        const double p = pitch.at(t);
        if (p != lastPitch) {
            lastPitch = p;
            hz = midiToHz(p);
        }
        // The filter is retuned every 32 buffer samples. The t == 0 test covers notes that start
        // between those points: one starting at sample 100 would otherwise run on an unset filter
        // until 128.
        if ((i & 31u) == 0u || t == 0.0) filter.retune(t, p);
        double left = 0.0, right = 0.0;
        if (sound.fm)
            left = right = fm.next(sound, hz, t);
        else
            unison.add(sound.wave, hz, sound.pulseWidth, left, right);
        if (sound.sub > 0.0) {
            const double value = sound.sub * subOscillator.next(Wave::Sine, hz);
            left += value;
            right += value;
        }
        filter.process(left, right);
        const double gain = level.next(t);
        out.add(i, left * gain, right * gain);
    });
}

void renderKick(const Settings& s, const NoteEvent& note, Stereo& out)
{
    const double startHz = s.number("start", 170.0), endHz = s.number("end", 46.0);
    const double pitchDecay = s.number("pitch_decay", 0.035);
    const double hold = s.number("hold", 0.03), decay = s.number("decay", 0.28);
    const double click = s.number("click", 0.35), drive = s.number("drive", 1.5);
    Noise noise(0x51u + static_cast<std::uint32_t>(note.index));
    double phase = 0.0, previous = 0.0;
    // Exponential decays kept as running products, one multiply a sample.
    const double sweepStep = std::exp(-1.0 / (pitchDecay * sampleRate));
    const double bodyStep = std::exp(-1.0 / (decay * sampleRate));
    const double clickStep = std::exp(-1.0 / (0.0015 * sampleRate));
    double sweep = 1.0, body = 1.0, clickLevel = click;
    forEachSample(note, hold + decay * 6.0, out, [&](std::size_t i, double t) {
        const double hz = endHz + (startHz - endHz) * sweep;
        sweep *= sweepStep;
        const double env = t < hold ? 1.0 : body;
        // body starts to shrink only once hold is over, so the level leaves 1 without a jump.
        if (t >= hold) body *= bodyStep;
        const double tone = std::sin(twoPi * phase) * env;
        // Phase is summed step by step because hz changes; sin(2 pi hz t) with a moving hz would
        // give the wrong pitch.
        phase += hz / sampleRate;
        phase -= std::floor(phase);
        const double n = noise.next();
        const double transient = (n - previous) * 0.5 * clickLevel;
        clickLevel *= clickStep;
        previous = n;
        // Dividing by tanh(drive) brings an input of 1 back to 1. Velocity comes after, so soft
        // hits have the same timbre as hard ones.
        const double y = std::tanh(drive * (tone + transient)) / std::tanh(drive) * note.velocity;
        out.add(i, y, y);
    });
}

void renderSnare(const Settings& s, const NoteEvent& note, Stereo& out, bool clap)
{
    const double decay = s.number("decay", clap ? 0.16 : 0.15);
    const double tone = s.number("tone", clap ? 0.0 : 0.5);
    const double toneHz = s.number("tone_hz", 190.0);
    StateVariableFilter band;
    band.set(s.number("cutoff", clap ? 1200.0 : 2800.0), s.number("resonance", clap ? 0.35 : 0.2));
    Noise noise(0x5eedu + static_cast<std::uint32_t>(note.index) * 31u);
    forEachSample(note, decay * 8.0 + 0.04, out, [&](std::size_t i, double t) {
        double env = std::exp(-t / decay);
        if (clap) {
            // Three quick slaps before the body, like hands not quite together.
            const double slap = std::fmod(t, 0.011);
            // slap restarts at 0, 11 and 22 ms, each burst dropping to about 6% before the next;
            // at 33 ms the body starts from 1.
            env = t < 0.033 ? std::exp(-slap / 0.004) : std::exp(-(t - 0.033) / decay);
        }
        const auto filtered = band.process(noise.next());
        double y = (clap ? filtered.band * 2.0 : filtered.high * 0.6 + filtered.band) * env;
        // The two partials, 190 and about 327 Hz by default, fade with their own 50 ms constant,
        // whatever decay says.
        y += tone * std::exp(-t / 0.05) *
             (std::sin(twoPi * toneHz * t) + 0.6 * std::sin(twoPi * toneHz * 1.72 * t));
        y *= note.velocity;
        out.add(i, y, y);
    });
}

void renderHat(const Settings& s, const NoteEvent& note, Stereo& out, bool crash)
{
    const double decay = s.number("decay", crash ? 1.4 : 0.045);
    const double tone = s.number("tone", 1.0);
    // The frequencies form no harmonic series, so the squares blend into a metallic clang instead
    // of a chord.
    static constexpr std::array<double, 6> metal{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    std::array<Oscillator, 6> oscillators{Oscillator(0.0), Oscillator(0.0), Oscillator(0.0),
                                          Oscillator(0.0), Oscillator(0.0), Oscillator(0.0)};
    Noise noiseL(0xabcu + static_cast<std::uint32_t>(note.index)),
        noiseR(0xdefu + static_cast<std::uint32_t>(note.index));
    StateVariableFilter highL, highR;
    highL.set(s.number("cutoff", crash ? 4500.0 : 7500.0), 0.15);
    highR.set(s.number("cutoff", crash ? 4500.0 : 7500.0), 0.15);
    const double attack = s.number("attack", 0.0005);
    forEachSample(note, decay * 8.0, out, [&](std::size_t i, double t) {
        double m = 0.0;
        for (std::size_t k = 0; k < metal.size(); ++k)
            m += oscillators[k].next(Wave::Square, metal[k] * tone * 1.7);
        m /= 6.0;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        const double l = highL.process(0.6 * m + noiseL.next()).high;
        // Cymbals get a second noise for width; hats stay a point source.
        const double r = crash ? highR.process(0.6 * m + noiseR.next()).high : l;
        out.add(i, l * env * note.velocity, r * env * note.velocity);
    });
}

void renderTom(const Settings& s, const NoteEvent& note, Stereo& out)
{
    const double decay = s.number("decay", 0.3), bend = s.number("bend", 0.6);
    const double hz = midiToHz(note.pitch);
    double phase = 0.0;
    forEachSample(note, decay * 8.0, out, [&](std::size_t i, double t) {
        // The pitch starts at 1 + bend times the note's, 1.6 by default, and settles with a 40 ms
        // constant.
        const double f = hz * (1.0 + bend * std::exp(-t / 0.04));
        phase += f / sampleRate;
        const double y = std::sin(twoPi * phase) * std::exp(-t / decay) * note.velocity;
        out.add(i, y, y);
    });
}

// A short FM blip whose pitch bends: cowbell-ish hits and cartoon hops.
void renderPerc(const Settings& s, const NoteEvent& note, Stereo& out)
{
    const double decay = s.number("decay", 0.12), bend = s.number("bend", 0.0);
    const double ratio = s.number("fm_ratio", 1.41), index = s.number("fm_index", 2.5);
    const double bendTime = s.number("bend_time", 0.08);
    double carrier = 0.0, modulator = 0.0;
    forEachSample(note, decay * 8.0, out, [&](std::size_t i, double t) {
        const double hz = midiToHz(note.pitch + bend * std::min(1.0, t / bendTime));
        // The index fades twice as fast as the level, so the hit turns purer as it dies; the 1 ms
        // ramp avoids a click at the start.
        const double y =
            std::sin(twoPi * carrier + index * std::exp(-t / (decay * 0.5)) * std::sin(twoPi * modulator)) *
            std::min(1.0, t / 0.001) * std::exp(-t / decay) * note.velocity;
        carrier += hz / sampleRate;
        modulator += hz * ratio / sampleRate;
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        out.add(i, y, y);
    });
}

// Filtered stereo noise whose filter sweeps over the note: risers, swells,
// downlifters.
void renderNoise(const Settings& s, const NoteEvent& note, Stereo& out)
{
    const double from = s.number("sweep_from", 300.0), to = s.number("sweep_to", 8000.0);
    const double resonance = s.number("resonance", 0.4);
    const std::string shape = s.text("shape", "rise");
    const double release = s.number("release", 0.3);
    const std::string filter = s.text("filter", "bp");
    Noise noiseL(0x77u + static_cast<std::uint32_t>(note.index)),
        noiseR(0x99u + static_cast<std::uint32_t>(note.index));
    StateVariableFilter fl, fr;
    forEachSample(note, note.length + release * 8.0, out, [&](std::size_t i, double t) {
        const double x = std::min(1.0, t / note.length);
        if ((i & 31u) == 0u || t == 0.0) {
            // Geometric sweep, equal octaves in equal times: halfway from 300 to 8000 is about
            // 1549 Hz, not 4150.
            const double hz = from * std::pow(to / from, x);
            fl.set(hz, resonance);
            fr.set(hz, resonance);
        }
        double env = shape == "rise" ? x * x : (1.0 - x) * (1.0 - x);
        // A rise ends at x * x = 1 and the release starts at exp(0) = 1, so the swell meets its
        // tail without a step. Other shapes have already reached 0 by then.
        if (shape == "rise" && t > note.length) env = std::exp(-(t - note.length) / release);
        if (shape == "fall" && t > note.length) env = 0.0;
        const auto a = fl.process(noiseL.next());
        const auto b = fr.process(noiseR.next());
        const double l = filter == "lp" ? a.low : filter == "hp" ? a.high : a.band;
        const double r = filter == "lp" ? b.low : filter == "hp" ? b.high : b.band;
        out.add(i, l * env * note.velocity, r * env * note.velocity);
    });
}

}  // namespace

void renderNote(const Instrument& instrument, const NoteEvent& note, const VoiceControls& controls,
                Stereo& out)
{
    const auto& s = instrument.settings;
    const auto& type = instrument.type;
    // The comparison is exact, and a type that matches nothing throws before out is touched.
    if (type == "synth")
        renderSynth(s, note, controls, out);
    else if (type == "kick")
        renderKick(s, note, out);
    else if (type == "snare")
        renderSnare(s, note, out, false);
    else if (type == "clap")
        renderSnare(s, note, out, true);
    else if (type == "hat")
        renderHat(s, note, out, false);
    else if (type == "crash")
        renderHat(s, note, out, true);
    else if (type == "tom")
        renderTom(s, note, out);
    else if (type == "perc")
        renderPerc(s, note, out);
    else if (type == "noise")
        renderNoise(s, note, out);
    else
        throw std::runtime_error("instrument " + instrument.name + " has unknown type " + type);
}

}  // namespace synth
