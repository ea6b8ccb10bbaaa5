// The measures the sung voice is judged by, on signals whose answers are
// known: intelligibility, pitch, recognised words and the phrases' timing.
#include "Phrases.h"
#include "Pitch.h"
#include "Recogniser.h"
#include "Signal.h"
#include "Stoi.h"
#include "facts/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double rate = 48000.0;

// Speech-like test signal: a 120 Hz buzz through two formants that jump
// with each syllable; syllables of 150 to 350 ms rise and fall.
std::vector<float> babble(double seconds, unsigned seed)
{
    // A fixed seed makes the signal the same on every run with one standard library; another seed
    // gives other syllables at the same 120 Hz pitch.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> formant(300.0, 2500.0), syllableLength(0.15, 0.35);
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    double f1 = 500, f2 = 1500, phase = 0.0, syllableStart = 0.0, syllableEnd = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Both times start at zero, so the very first sample already draws a syllable and replaces
        // the initial formants. The first formant then lies between 120 and 1000 Hz, the second
        // between 300 and 2500 Hz.
        if (t >= syllableEnd) {
            syllableStart = t, syllableEnd = t + syllableLength(random);
            f1 = formant(random) * 0.4, f2 = formant(random);
        }
        // The phase counts cycles of the 120 Hz fundamental, 0.0025 a sample. All harmonics share
        // it, so they stay locked together when the formants jump.
        phase += 120.0 / rate;
        double buzz = 0.0;
        for (int h = 1; h < 30; ++h) {
            const double hz = 120.0 * h;
            // Each formant is a bell over frequency. The first gives a gain of 1 at its centre and
            // half of that 80 Hz away; the second peaks at 0.6 and halves at 150 Hz.
            const double gain =
                1.0 / (1.0 + std::pow((hz - f1) / 80.0, 2)) + 0.6 / (1.0 + std::pow((hz - f2) / 150.0, 2));
            buzz += gain * std::sin(2.0 * std::numbers::pi * h * phase);
        }
        // Half a sine over the syllable, squared below, is zero at both ends, so the formants
        // change where the sound is silent and make no click.
        const double syllable =
            std::sin(std::numbers::pi * (t - syllableStart) / (syllableEnd - syllableStart));
        out[i] = static_cast<float>(0.1 * buzz * syllable * syllable);
    }
    return out;
}

std::vector<float> withNoise(const std::vector<float>& clean, double snrDb, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    double power = 0.0;
    for (float x : clean) power += double(x) * x;
    // The noise power is the signal's mean power divided by 10^(snrDb/10). A mean power of 0.01 at
    // 10 dB gives noise of 0.001, so sigma is about 0.032; a negative ratio makes the noise the
    // stronger one.
    const double sigma = std::sqrt(power / static_cast<double>(clean.size()) / std::pow(10.0, snrDb / 10.0));
    std::vector<float> out(clean);
    for (float& x : out) x += static_cast<float>(sigma * gauss(random));
    return out;
}

TEST(Intelligibility, FallsAsNoiseMasksTheSpeechAndIgnoresLevel)
{
    const auto clean = babble(3.0, 1);
    auto quieter = clean;
    for (float& x : quieter) x *= 0.1f;
    // A copy at a tenth of the level must score as a perfect match, so the measure may not depend
    // on gain.
    EXPECT_NEAR(voicecheck::stoi(clean, quieter, rate), 1.0, 1e-6);
    const double light = voicecheck::stoi(clean, withNoise(clean, 10.0, 2), rate);
    const double heavy = voicecheck::stoi(clean, withNoise(clean, -15.0, 3), rate);
    const double unrelated = voicecheck::stoi(clean, babble(3.0, 9), rate);
    std::printf("intelligibility: 10 dB SNR %.3f, -15 dB SNR %.3f, other speech %.3f\n", light, heavy,
                unrelated);
    EXPECT_GT(light, 0.85);
    EXPECT_LT(heavy, light - 0.2);
    EXPECT_LT(unrelated, 0.3);
    EXPECT_TRUE(std::isnan(voicecheck::stoi(babble(0.2, 1), babble(0.2, 1), rate))) << "too short to judge";
}

TEST(Intelligibility, IsBlindToSilenceAroundTheSpeech)
{
    auto clean = babble(2.0, 4);
    auto noisy = withNoise(clean, 0.0, 5);
    const double bare = voicecheck::stoi(clean, noisy, rate);
    // The same second of zeros goes before both signals, which keeps them aligned. It is added
    // after the noise, so it is truly silent; if those frames counted, the score would move.
    clean.insert(clean.begin(), static_cast<std::size_t>(rate), 0.0f);
    noisy.insert(noisy.begin(), static_cast<std::size_t>(rate), 0.0f);
    EXPECT_NEAR(voicecheck::stoi(clean, noisy, rate), bare, 0.02);
}

TEST(PitchTracking, FollowsABuzzToACentAndCallsNoiseUnvoiced)
{
    for (double hz : {82.4, 110.0, 164.8, 261.6}) {
        std::vector<float> saw(static_cast<std::size_t>(0.5 * rate));
        double phase = 0.0;
        // The phase wraps at 1 and is mapped from 0..1 to -1..1, which gives a sawtooth with every
        // harmonic.
        for (auto& x : saw) x = static_cast<float>(2.0 * (phase = std::fmod(phase + hz / rate, 1.0)) - 1.0);
        const auto frames =
            voicecheck::trackPitch(voicecheck::resample(saw, rate, 16000.0), 16000.0, 50.0, 500.0);
        // Without enough frames the loop below would check little or nothing and still pass.
        ASSERT_GT(frames.size(), 20u);
        // The expected pitch is a fractional MIDI note, with 69 for 440 Hz: 110 Hz is two octaves
        // lower, 45. The tolerance is 5 cents.
        for (const auto& f : frames)
            ASSERT_NEAR(voicecheck::centsFrom(f.hz, 69.0 + 12.0 * std::log2(hz / 440.0)), 0.0, 5.0) << hz;
    }
    const auto noise = withNoise(std::vector<float>(8000, 0.0f), 0.0, 6);
    std::vector<float> hiss(noise.size());
    std::mt19937 random(7);
    std::normal_distribution<double> gauss;
    for (auto& x : hiss) x = static_cast<float>(gauss(random));
    int voiced = 0;
    for (const auto& f : voicecheck::trackPitch(hiss, 16000.0, 50.0, 500.0)) voiced += f.hz > 0.0;
    EXPECT_EQ(voiced, 0);
}

TEST(RecognisedWords, CountsTheSungWordsHeardInOrderAndForgivesExtras)
{
    const std::vector<std::string> sung{"demo", "or", "die", "see", "you", "there"};
    struct Case {
        std::vector<std::string> heard;
        double share;
    };
    // The share is taken of the six sung words, not of those heard. Reversed, "there you see" can
    // match only one word in order, so it earns 1/6; "demo see there" keeps the order and earns
    // 3/6.
    for (const auto& c :
         std::vector<Case>{{sung, 1.0},
                           {{"demo", "demo", "a", "or", "die", "see", "you", "you", "there"}, 1.0},
                           {{"there", "you", "see"}, 1.0 / 6.0},
                           {{"demo", "see", "there"}, 0.5},
                           {{}, 0.0}})
        EXPECT_DOUBLE_EQ(voicecheck::wordsRecognised(sung, c.heard), c.share)
            << testing::PrintToString(c.heard);
}

// A stand-in recogniser that "hears" every word it was given, so the test
// sees the vocabulary as the recogniser gets it.
TEST(RecognisedWords, AWordThatSoundsLikeASungOneIsLeftOut)
{
    const std::string program = testing::TempDir() + "say-every-word.sh";
    {
        // The inner block closes the file before it is run, so the script is complete on disk and
        // no longer open for writing.
        std::ofstream script(program);
        // The script skips its arguments up to -dict, then prints the first column of the
        // dictionary named next, on one line. What it "hears" is thus the dictionary itself,
        // whatever the sound.
        script
            << "#!/bin/sh\nwhile [ \"$1\" != -dict ]; do shift; done\ncut -d' ' -f1 \"$2\" | tr '\\n' ' '\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const voicecheck::Recogniser recogniser({program, TUNE_RECOGNISER_MODEL},
                                            {"fly", "to", "two", "too", "by"}, {});
    // The silence only has to be there, as the script never reads it. Of "to", "two" and "too" the
    // first one listed stays.
    EXPECT_EQ(recogniser.recognise({rate, std::vector<float>(4800, 0.0f)}),
              (std::vector<std::string>{"fly", "to", "by"}));
}

TEST(SungPhrases, SingEveryKaraokeWordOnItsRowToTheMelody)
{
    const auto karaoke = synth::readKaraokeWords(TUNE_TRACKS_BIN);
    const auto phrases = voicecheck::sungPhrases(synth::readScore(TUNE_SCORE_DIR), karaoke);
    ASSERT_EQ(phrases.size(), 8u);
    // k runs through the karaoke words across all phrases, so the order must match too. The check
    // in the loop stops a surplus sung word from reading past the end, and the one after it
    // catches karaoke words left unsung.
    std::size_t k = 0;
    for (const auto& phrase : phrases) {
        for (const auto& word : phrase.words) {
            ASSERT_LT(k, karaoke.size());
            EXPECT_NEAR(word.onset, karaoke[k].row * secondsPerRow, 1e-9) << word.text;
            ++k;
        }
    }
    EXPECT_EQ(k, karaoke.size());
    const auto& first = phrases[0];
    EXPECT_EQ(first.text(), "i will fly to orvalle will you come along");
    // "Orvalle" glides C5 > B4 > A4 over its note, an octave down.
    const auto& orvalle = first.words[4];
    // Sampling 10 ms inside each end of the word avoids its borders. The notes are MIDI numbers,
    // so C5 an octave down is 60 and A4 is 57.
    EXPECT_DOUBLE_EQ(orvalle.pitchAt(orvalle.onset + 0.01), 72.0 - 12.0);
    EXPECT_DOUBLE_EQ(orvalle.pitchAt(orvalle.end - 0.01), 69.0 - 12.0);
}

}  // namespace
