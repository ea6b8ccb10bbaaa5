/*
 * Measures each sung phrase from three recordings on one timeline and sums the phrases up.
 * measurePhrase cuts the same time span out of voice, dry and mix, then derives intelligibility, a
 * lead over the music for each word, the share of frames on pitch and, if it is given a
 * recogniser, the words heard. summarise turns those results into totals weighted by words and by
 * voiced frames. makeRecogniser prepares the optional recogniser, which can then serve many
 * phrases.
 */
#include "Figures.h"

#include "Pitch.h"
#include "Stoi.h"

#include <algorithm>
#include <cmath>

namespace voicecheck {
namespace {

constexpr double speechLow = 300.0, speechHigh = 3400.0;

// Level of the voice over the rest of the mix in the speech band while the
// word sounds (its 20 ms frames within 20 dB of its loudest). The voice
// reaches the mix through the master bus, whose gain is found per word by
// least squares: the music is unrelated to the voice, so what is left over is
// the music.
double leadOverMusic(const std::vector<float>& voice, const std::vector<float>& mix, std::size_t from,
                     std::size_t to, double rate)
{
    // vm / vv is the gain g that makes the sum of (mix - g * voice)² smallest. Voice samples 1, 2
    // against mix samples 0.5, 1 give 2.5 / 5 = 0.5. A silent voice gets gain 0 instead of a
    // division by zero.
    double vm = 0.0, vv = 0.0;
    for (std::size_t i = from; i < to; ++i)
        vm += double(voice[i]) * mix[i], vv += double(voice[i]) * voice[i];
    const double gain = vv > 0.0 ? vm / vv : 0.0;
    const auto frame = static_cast<std::size_t>(0.02 * rate);
    std::vector<double> voiceEnergy, musicEnergy;
    // Only whole frames count, and a shorter tail is left out. A span under one frame yields no
    // energies and returns the -100 dB below.
    for (std::size_t s = from; s + frame <= to; s += frame) {
        double v = 0.0, m = 0.0;
        for (std::size_t i = s; i < s + frame; ++i) {
            const double scaled = gain * voice[i];
            v += scaled * scaled;
            m += (mix[i] - scaled) * (mix[i] - scaled);
        }
        voiceEnergy.push_back(v), musicEnergy.push_back(m);
    }
    if (voiceEnergy.empty()) return -100.0;
    const double loudest = *std::max_element(voiceEnergy.begin(), voiceEnergy.end());
    double v = 0.0, m = 0.0;
    // These are energies, so a factor of 0.01 is 20 dB. Pauses inside the word would otherwise add
    // music without voice and pull the lead down.
    for (std::size_t f = 0; f < voiceEnergy.size(); ++f)
        if (voiceEnergy[f] >= loudest * 0.01) v += voiceEnergy[f], m += musicEnergy[f];
    // The tiny terms keep the logarithm finite: a silent voice over music of energy 1 gives -300
    // dB, and silence in both gives 0 dB.
    return 10.0 * std::log10((v + 1e-30) / (m + 1e-30));
}

}  // namespace

// Needs at least one lead, as it dereferences the minimum. measurePhrase adds one per word, and
// sungPhrases returns no phrase without words. The reference lives only as long as this object's
// leads.
const WordLead& PhraseFigures::weakestLead() const
{
    return *std::min_element(leads.begin(), leads.end(),
                             [](const auto& a, const auto& b) { return a.db < b.db; });
}

PhraseFigures measurePhrase(const Phrase& phrase, const Recordings& r, const Recogniser* recogniser)
{
    PhraseFigures figures;
    figures.row = phrase.row;
    figures.text = phrase.text();
    figures.words = static_cast<int>(phrase.words.size());
    const auto voice = excerpt(r.voice, phrase.start, phrase.end);
    const auto dry = excerpt(r.dry, phrase.start, phrase.end);
    const auto mix = excerpt(r.mix, phrase.start, phrase.end);
    // The excerpts are all measured at this one rate, so the three recordings have to share it.
    const double rate = r.voice.rate;
    figures.voiceIntelligibility = stoi(dry, voice, rate);
    figures.mixIntelligibility = stoi(dry, mix, rate);

    const auto voiceBand = bandPass(voice, rate, speechLow, speechHigh);
    const auto mixBand = bandPass(mix, rate, speechLow, speechHigh);
    for (const auto& word : phrase.words) {
        // Turns seconds on the tune's timeline into a sample index within the excerpt, clamped to
        // its ends. With a phrase starting at 9.9 s and a word at 10.0 s, the word's span begins
        // at 9.92 s, about sample 960 at 48 kHz.
        auto index = [&](double t) {
            return static_cast<std::size_t>(
                std::clamp((t - phrase.start) * rate, 0.0, static_cast<double>(voice.size())));
        };
        // From the consonants sung ahead of the row to the note's end.
        figures.leads.push_back(
            {word.text, leadOverMusic(voiceBand, mixBand, index(word.onset - 0.08), index(word.end), rate)});
    }

    constexpr double pitchRate = 16000.0;
    const auto frames = trackPitch(resample(voice, rate, pitchRate), pitchRate, 50.0, 500.0);
    double loudest = 0.0;
    for (const auto& f : frames) loudest = std::max(loudest, f.level);
    for (const auto& f : frames) {
        const double t = phrase.start + f.seconds;
        const auto word = std::find_if(phrase.words.begin(), phrase.words.end(),
                                       [&](const Word& w) { return t >= w.onset && t < w.end; });
        // Counts a frame only if its centre falls in a word, a pitch was found and its level is
        // within 20 dB of the loudest; levels are amplitudes, so that is a factor of 0.1.
        if (word == phrase.words.end() || f.hz <= 0.0 || f.level < 0.1 * loudest) continue;
        ++figures.voicedFrames;
        // Octaves are not folded together: a voice one octave off is 1200 cents away and counts as
        // off pitch.
        if (std::abs(centsFrom(f.hz, word->pitchAt(t))) <= 50.0) ++figures.onPitchFrames;
    }

    // The same recogniser hears the dry words too, which shows how much of a low voice score comes
    // from the recogniser itself. Word texts and heard words are both lower case, so they compare
    // directly.
    if (recogniser) {
        std::vector<std::string> reference;
        for (const auto& w : phrase.words) reference.push_back(w.text);
        figures.heardInVoice = recogniser->recognise({rate, voice});
        figures.heardInDry = recogniser->recognise({rate, dry});
        figures.voiceWords = wordsRecognised(reference, figures.heardInVoice);
        figures.dryWords = wordsRecognised(reference, figures.heardInDry);
    }
    return figures;
}

TuneFigures summarise(const std::vector<PhraseFigures>& phrases)
{
    TuneFigures total;
    // Returns before the weakest shares are set to 1.0, so an empty tune reports 0 for them.
    if (phrases.empty()) return total;
    // Shares do not exceed 1, so the first phrase's share replaces this start value or equals it.
    total.weakestVoicePhrase = total.weakestDryPhrase = 1.0;
    int onPitch = 0;
    for (const auto& f : phrases) {
        total.words += f.words;
        // A share times its word count is the number of words heard. Four words at 0.5 and one at
        // 1.0 make (2 + 1) / 5 = 0.6, where a plain mean of the phrases would say 0.75.
        total.voiceWords += f.voiceWords * f.words;
        total.dryWords += f.dryWords * f.words;
        total.weakestVoicePhrase = std::min(total.weakestVoicePhrase, f.voiceWords);
        total.weakestDryPhrase = std::min(total.weakestDryPhrase, f.dryWords);
        total.voicedFrames += f.voicedFrames;
        onPitch += f.onPitchFrames;
    }
    if (total.words > 0) total.voiceWords /= total.words, total.dryWords /= total.words;
    if (total.voicedFrames > 0) total.onPitchShare = static_cast<double>(onPitch) / total.voicedFrames;
    return total;
}

// Repeated words in the lines do no harm, as the Recogniser constructor keeps one of each. It
// throws if a word has no pronunciation.
std::unique_ptr<Recogniser> makeRecogniser(const RecogniserSetup& setup,
                                           const std::vector<std::vector<std::string>>& lines)
{
    // The lines' words first: a common word that sounds like one of them is left out.
    std::vector<std::string> vocabulary;
    for (const auto& line : lines) vocabulary.insert(vocabulary.end(), line.begin(), line.end());
    vocabulary.insert(vocabulary.end(), commonWords().begin(), commonWords().end());
    // As festival's voice says it.
    return std::make_unique<Recogniser>(
        setup, vocabulary, std::vector<std::pair<std::string, std::string>>{{"orvalle", "AO R V AE L"}});
}

}  // namespace voicecheck
