#include "Vocoder.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace synth {
namespace {

struct Band {
    double centre;
    double gain;
};

std::vector<Band> makeBands(const Settings& s)
{
    const int count = static_cast<int>(s.number("bands", 24));
    const double low = s.number("low_band", 110.0), high = s.number("high_band", 7500.0);
    const double tilt = s.number("tilt", 0.5);  // lifts the highs the carrier lacks
    std::vector<Band> bands;
    for (int b = 0; b < count; ++b) {
        const double centre = low * std::pow(high / low, static_cast<double>(b) / (count - 1));
        bands.push_back({centre, std::pow(centre / 1000.0, tilt)});
    }
    return bands;
}

// Two cascaded band-passes: steep enough to keep neighbouring bands apart.
class BandFilter {
public:
    explicit BandFilter(double centre) : a_(Biquad::bandPass(centre, q)), b_(Biquad::bandPass(centre, q)) {}
    double process(double x) { return b_.process(a_.process(x)); }
    static constexpr double q = 4.5;

private:
    Biquad a_, b_;
};

// Each band's level over the word, sampled per output sample of the word.
// The narrow low bands answer late (about 2Q / (pi f), 20 ms at 150 Hz):
// their levels are read that much ahead so every band keeps time.
std::vector<std::vector<float>> bandEnvelopes(const std::vector<float>& speech,
                                              const std::vector<Band>& bands)
{
    const double attack = std::exp(-1.0 / (0.002 * sampleRate));
    const double release = std::exp(-1.0 / (0.012 * sampleRate));
    std::vector<std::vector<float>> envelopes;
    for (const auto& band : bands) {
        BandFilter filter(band.centre);
        const auto lag = static_cast<std::size_t>(
            std::min(0.03, 2.0 * BandFilter::q / (std::numbers::pi * band.centre)) * sampleRate);
        std::vector<float> envelope(speech.size());
        double level = 0.0;
        for (std::size_t i = 0; i < speech.size() + lag; ++i) {
            const double x = std::abs(filter.process(i < speech.size() ? speech[i] : 0.0f));
            const double coef = x > level ? attack : release;
            level = coef * level + (1.0 - coef) * x;
            if (i >= lag) envelope[i - lag] = static_cast<float>(level);
        }
        envelopes.push_back(std::move(envelope));
    }
    return envelopes;
}

// Per sample of the spoken word, how much of it is hiss rather than voice:
// the share of its level above 2.5 kHz against that of 200 Hz to 1 kHz.
std::vector<float> unvoicedShare(const std::vector<std::vector<float>>& envelopes,
                                 const std::vector<Band>& bands)
{
    std::vector<float> share(envelopes[0].size());
    for (std::size_t i = 0; i < share.size(); ++i) {
        double high = 0.0, low = 0.0;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            if (bands[b].centre > 2500.0)
                high += envelopes[b][i];
            else if (bands[b].centre >= 200.0 && bands[b].centre <= 1000.0)
                low += envelopes[b][i];
        }
        const double ratio = high / (high + low + 1e-9);
        share[i] = static_cast<float>(std::clamp((ratio - 0.25) / 0.35, 0.0, 1.0));
    }
    return share;
}

// Maps time into the sung word to time into the spoken word: consonants keep
// their pace, the vowel stretches to fill a long note; a word longer than its
// note is sped up evenly. Only the middle `heldShare` of the vowel stretches:
// its glides from and to the consonants keep their pace, as a singer's do.
class Warp {
public:
    Warp(const std::vector<std::vector<float>>& envelopes, const std::vector<Band>& bands, double spoken,
         double sung, double heldShare)
        : spoken_(spoken), sung_(sung), heldShare_(std::clamp(heldShare, 0.05, 1.0))
    {
        if (sung <= spoken) return;
        std::vector<double> voiced(envelopes[0].size(), 0.0);
        for (std::size_t b = 0; b < bands.size(); ++b) {
            if (bands[b].centre < 200.0 || bands[b].centre > 2000.0) continue;
            for (std::size_t i = 0; i < voiced.size(); ++i) voiced[i] += envelopes[b][i];
        }
        const auto peak = std::max_element(voiced.begin(), voiced.end()) - voiced.begin();
        auto first = peak, last = peak;
        const double threshold = voiced[static_cast<std::size_t>(peak)] * 0.5;
        while (first > 0 && voiced[static_cast<std::size_t>(first - 1)] > threshold) --first;
        while (last + 1 < static_cast<std::ptrdiff_t>(voiced.size()) &&
               voiced[static_cast<std::size_t>(last + 1)] > threshold)
            ++last;
        vowelStart_ = static_cast<double>(first) / sampleRate;
        vowelEnd_ = static_cast<double>(last) / sampleRate;
        stretch_ = true;
    }

    // True while a held vowel is being stretched.
    bool holdingVowel(double t) const
    {
        return stretch_ && t >= vowelStart_ && t < vowelEnd_ + (sung_ - spoken_);
    }

    double spokenTime(double t) const
    {
        if (!stretch_) return t * spoken_ / sung_;
        const double held = heldShare_ * (vowelEnd_ - vowelStart_);
        const double heldFrom = vowelStart_ + 0.5 * (vowelEnd_ - vowelStart_ - held);
        const double sungHeld = held + (sung_ - spoken_);
        if (t < heldFrom) return t;
        if (t < heldFrom + sungHeld) return heldFrom + (t - heldFrom) * held / sungHeld;
        return t - (sung_ - spoken_);
    }

private:
    double spoken_, sung_, heldShare_;
    double vowelStart_ = 0.0, vowelEnd_ = 0.0;
    bool stretch_ = false;
};

// Seconds from the start of the spoken word until it is heard: its band
// levels, weighted as the vocoder weights them, reach -20 dB of their peak.
double audibleAfter(const std::vector<std::vector<float>>& envelopes, const std::vector<Band>& bands)
{
    std::vector<double> power(envelopes[0].size(), 0.0);
    for (std::size_t b = 0; b < bands.size(); ++b)
        for (std::size_t i = 0; i < power.size(); ++i)
            power[i] += std::pow(envelopes[b][i] * bands[b].gain, 2);
    const double peak = *std::max_element(power.begin(), power.end());
    std::size_t i = 0;
    while (i + 1 < power.size() && power[i] < 0.01 * peak) ++i;
    return static_cast<double>(i) / sampleRate;
}

// Index at which a sung word's level (10 ms, a period of its lowest notes)
// first reaches -20 dB of the loudest moment of its opening `opening`
// seconds: where a listener hears it start.
std::size_t heardAt(const std::vector<float>& sung, double opening)
{
    std::vector<double> level = movingPower(sung, static_cast<std::ptrdiff_t>(0.005 * sampleRate));
    for (double& l : level) l = std::sqrt(l);
    if (level.empty()) return 0;
    const auto openingEnd = std::min(level.size(), static_cast<std::size_t>(opening * sampleRate));
    const double peak =
        *std::max_element(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(openingEnd));
    std::size_t i = 0;
    while (i + 1 < level.size() && level[i] < 0.1 * peak) ++i;
    return i;
}

// The spoken word warped in time like the sung one, keeping its own pitch:
// 20 ms grains, each taken where the warp points and nudged by up to 4 ms to
// continue the grain before it in phase.
std::vector<float> warpSpeech(const std::vector<float>& speech, const Warp& warp, std::size_t length)
{
    const auto hop = static_cast<std::ptrdiff_t>(0.01 * sampleRate);
    const auto tolerance = static_cast<std::ptrdiff_t>(0.004 * sampleRate);
    // The word with silence around it, so grains near its ends need no checks.
    const std::ptrdiff_t pad = 2 * hop + tolerance + 1;
    std::vector<double> padded(speech.size() + 2 * static_cast<std::size_t>(pad), 0.0);
    std::copy(speech.begin(), speech.end(), padded.begin() + pad);
    auto from = [&](std::ptrdiff_t i) {
        return padded.data() +
               std::clamp<std::ptrdiff_t>(i + pad, 0, static_cast<std::ptrdiff_t>(padded.size()) - 2 * hop);
    };
    std::vector<double> window(static_cast<std::size_t>(2 * hop));
    for (std::size_t j = 0; j < window.size(); ++j)
        window[j] = 0.5 - 0.5 * std::cos(twoPi * static_cast<double>(j) / static_cast<double>(window.size()));
    std::vector<float> out(length, 0.0f);
    std::ptrdiff_t previous = 0;
    bool first = true;
    for (std::ptrdiff_t start = -hop; start < static_cast<std::ptrdiff_t>(length); start += hop) {
        const double centre = static_cast<double>(start + hop) / sampleRate;
        const auto ideal =
            static_cast<std::ptrdiff_t>(std::lround(warp.spokenTime(std::max(0.0, centre)) * sampleRate)) -
            hop;
        std::ptrdiff_t source = ideal;
        if (!first) {
            double best = -1e300;
            const double* target = from(previous + hop);
            for (std::ptrdiff_t d = -tolerance; d <= tolerance; ++d) {
                const double* candidate = from(ideal + d);
                double sum = 0.0;
                for (std::ptrdiff_t j = 0; j < hop; ++j) sum += candidate[j] * target[j];
                if (sum > best) best = sum, source = ideal + d;
            }
        }
        const double* grain = from(source);
        for (std::ptrdiff_t j = 0; j < 2 * hop; ++j) {
            const std::ptrdiff_t n = start + j;
            if (n >= 0 && n < static_cast<std::ptrdiff_t>(length))
                out[static_cast<std::size_t>(n)] +=
                    static_cast<float>(grain[j] * window[static_cast<std::size_t>(j)]);
        }
        previous = source;
        first = false;
    }
    return out;
}

constexpr double fadeIn = 0.0015, fadeOut = 0.012;

// A spoken word stretched to its note: it starts `lead` seconds ahead of the
// note so that its opening consonant is heard on the row.
struct StretchedWord {
    double lead = 0.0;
    double sung = 0.0;  // seconds from its start to the note's end
    Warp warp;
    std::vector<float> spoken;
};

// Sings words one after another. The carrier's band filters and the noise
// run on from word to word.
class WordSinger {
public:
    explicit WordSinger(const Settings& s)
        : bands_(makeBands(s)), sibilance_(s.number("sibilance", 0.6)),
          sibilanceHz_(s.number("sibilance_hz", 5000.0)), vowelSibilance_(s.number("vowel_sibilance", 1.0)),
          level_(s.number("vocoder_gain", 14.0)), flatten_(s.number("flatten", 0.0)),
          voicedNoise_(s.number("voiced_noise", 1.0)), speechMix_(s.number("speech_mix", 0.0)),
          carrierFrom_(s.number("carrier_from", 0.0)), heldShare_(s.number("held_share", 1.0)),
          carrierPower_(bands_.size(), 0.0)
    {
        const double noiseLevel = s.number("noise", 0.35);
        for (const auto& band : bands_) {
            carrierFilters_.emplace_back(band.centre);
            noiseFilters_.emplace_back(band.centre);
            noiseMix_.push_back(noiseLevel * std::clamp((band.centre - 1500.0) / 3000.0, 0.0, 1.0));
        }
    }

    void sing(const std::vector<float>& carrier, const SungWord& word, Vocoded& result)
    {
        const StretchedWord stretched = stretch(*word.speech, word.length);
        const auto onset = static_cast<std::size_t>(std::lround((word.onset - stretched.lead) * sampleRate));
        const auto sung = vocodeWord(carrier, onset, stretched);
        place(sung, stretched, word, onset, result);
    }

private:
    // A word sung several times is analysed once.
    const std::vector<std::vector<float>>& spokenEnvelopes(const std::vector<float>& speech)
    {
        auto [entry, fresh] = analyses_.try_emplace(&speech);
        if (fresh) entry->second = bandEnvelopes(speech, bands_);
        return entry->second;
    }

    // Like a singer, let the opening consonant come early so that the word is
    // heard right on its row; the vowel is held to fill the note.
    StretchedWord stretch(const std::vector<float>& speech, double length)
    {
        const auto& envelopes = spokenEnvelopes(speech);
        const double spoken = static_cast<double>(speech.size()) / sampleRate;
        const double leadSpoken = std::min(audibleAfter(envelopes, bands_), 0.08);
        double lead = leadSpoken;
        if (spoken - leadSpoken > length) lead = leadSpoken * length / (spoken - leadSpoken);
        StretchedWord word{
            lead, lead + length, Warp(envelopes, bands_, spoken, lead + length, heldShare_), {}};
        word.spoken = warpSpeech(speech, word.warp, static_cast<std::size_t>(word.sung * sampleRate));
        for (std::size_t i = 0; i < word.spoken.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            word.spoken[i] *=
                static_cast<float>(std::min({1.0, t / fadeIn, std::max(0.0, (word.sung - t) / fadeOut)}));
        }
        return word;
    }

    std::vector<float> sibilantHiss(const std::vector<float>& spoken) const
    {
        std::vector<float> hiss;
        Biquad high1 = Biquad::highPass(sibilanceHz_, 0.7), high2 = Biquad::highPass(sibilanceHz_, 0.7);
        for (float x : spoken) hiss.push_back(static_cast<float>(high2.process(high1.process(x))));
        return hiss;
    }

    // The stretched word drives the vocoder, so the voice follows it moment
    // by moment. The filters run a little before the word to settle.
    std::vector<float> vocodeWord(const std::vector<float>& carrier, std::size_t onset,
                                  const StretchedWord& word)
    {
        const auto envelopes = bandEnvelopes(word.spoken, bands_);
        const auto unvoiced = unvoicedShare(envelopes, bands_);
        const auto hiss = sibilantHiss(word.spoken);
        const std::size_t settle = static_cast<std::size_t>(0.02 * sampleRate);
        const std::size_t begin = onset > settle ? onset - settle : 0;
        const std::size_t end = std::min(carrier.size(), onset + word.spoken.size());
        std::vector<float> sung(end > onset ? end - onset : 0, 0.0f);
        for (std::size_t n = begin; n < end; ++n) {
            const double c = carrier[n];
            const double z = noise_.next();
            double y = 0.0;
            const bool sounding = n >= onset;
            const double t = sounding ? static_cast<double>(n - onset) / sampleRate : 0.0;
            const std::size_t i = sounding ? n - onset : 0;
            const double noisy = sounding ? voicedNoise_ + (1.0 - voicedNoise_) * unvoiced[i] : 1.0;
            double meanPower = 0.0;
            for (double p : carrierPower_) meanPower += p;
            // A band between harmonics is lifted no more than 30 dB.
            const double floor = 1e-3 * meanPower / static_cast<double>(bands_.size()) + 1e-12;
            for (std::size_t b = 0; b < bands_.size(); ++b) {
                double excitation = carrierFilters_[b].process(c);
                // Noise in the upper bands lets consonants through.
                if (noiseMix_[b] > 0.0) excitation += noiseFilters_[b].process(z) * noiseMix_[b] * noisy;
                carrierPower_[b] =
                    carrierSmoothing * carrierPower_[b] + (1.0 - carrierSmoothing) * excitation * excitation;
                if (flatten_ > 0.0) excitation *= std::pow(carrierPower_[b] + floor, -0.5 * flatten_);
                if (sounding) y += excitation * envelopes[b][i] * bands_[b].gain;
            }
            if (!sounding) continue;
            y = y * level_ + sibilance_ * (word.warp.holdingVowel(t) ? vowelSibilance_ : 1.0) * hiss[i];
            const double remaining = word.sung - t;
            const double gate = std::min({1.0, t / fadeIn, std::max(0.0, remaining / fadeOut)});
            sung[n - onset] = static_cast<float>(y * gate);
        }
        return sung;
    }

    // The lead is an estimate from the spoken word; the sung word goes where
    // it is heard exactly on its row, and still ends where its note ends,
    // leaving the gap before the next word.
    void place(const std::vector<float>& sung, const StretchedWord& stretched, const SungWord& word,
               std::size_t onset, Vocoded& result) const
    {
        const std::vector<float> voice = blend(sung, stretched.spoken);
        const auto heard = static_cast<std::ptrdiff_t>(heardAt(voice, stretched.lead + 0.15));
        const auto shift = heard - static_cast<std::ptrdiff_t>(std::lround(stretched.lead * sampleRate));
        const auto last = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(result.voice.size()),
                                                   std::lround((word.onset + word.length) * sampleRate));
        const double fadeSamples = fadeOut * sampleRate;
        for (std::size_t i = 0; i < voice.size(); ++i) {
            const auto n = static_cast<std::ptrdiff_t>(onset + i) - shift;
            if (n < 0 || n >= last) continue;
            const double fade = std::min(1.0, static_cast<double>(last - n) / fadeSamples);
            result.voice[static_cast<std::size_t>(n)] += static_cast<float>(voice[i] * fade);
            result.speech[static_cast<std::size_t>(n)] += static_cast<float>(stretched.spoken[i] * fade);
        }
    }

    // The shaped carrier above `carrier_from` beside the sung words, in their shares.
    std::vector<float> blend(const std::vector<float>& sung, const std::vector<float>& spoken) const
    {
        Biquad low1 = Biquad::highPass(std::max(carrierFrom_, 1.0), 0.7071);
        Biquad low2 = Biquad::highPass(std::max(carrierFrom_, 1.0), 0.7071);
        std::vector<float> voice(sung.size());
        for (std::size_t i = 0; i < sung.size(); ++i) {
            const double carrier = carrierFrom_ > 0.0 ? low2.process(low1.process(sung[i])) : sung[i];
            voice[i] = static_cast<float>((1.0 - speechMix_) * carrier + speechMix_ * spoken[i]);
        }
        return voice;
    }

    static inline const double carrierSmoothing = std::exp(-1.0 / (0.015 * sampleRate));
    const std::vector<Band> bands_;
    const double sibilance_, sibilanceHz_;
    // Spoken highs in a held vowel would carry the speaker's own pitch.
    const double vowelSibilance_;
    const double level_;
    // 0 leaves the carrier's own spectrum, 1 evens every band out so that
    // the voice takes the spoken word's spectrum whichever note it sings.
    const double flatten_;
    // How much of the noise stays while the word is voiced.
    const double voicedNoise_;
    // The share of the sung words themselves in the voice, beside the
    // carrier they shape: they are already at the melody's pitch.
    const double speechMix_;
    // Where the shaped carrier starts (Hz): below it the sung words sound
    // alone, as two sources at one pitch in different phases would cancel
    // each other's lowest harmonics and leave an upper one as the pitch.
    const double carrierFrom_;
    // The middle share of a vowel that stretches to fill a long note.
    const double heldShare_;
    std::vector<BandFilter> carrierFilters_, noiseFilters_;
    std::vector<double> noiseMix_;
    std::vector<double> carrierPower_;
    Noise noise_{0x70c0u};
    std::map<const std::vector<float>*, std::vector<std::vector<float>>> analyses_;
};

}  // namespace

Vocoded vocode(const std::vector<float>& carrier, const std::vector<SungWord>& words, const Settings& s)
{
    Vocoded result{std::vector<float>(carrier.size(), 0.0f), std::vector<float>(carrier.size(), 0.0f)};
    if (words.empty()) return result;
    WordSinger singer(s);
    for (const auto& word : words) singer.sing(carrier, word, result);
    return result;
}

}  // namespace synth
