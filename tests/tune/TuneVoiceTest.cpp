// The sung words as the build writes them: the voice and its spoken words
// beside the tune, and how well each sung phrase can be understood.
#include "Figures.h"
#include "OggVorbisReader.h"
#include "Phrases.h"
#include "Score.h"
#include "TuneAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Measured once for every test here; recognition takes a few seconds a phrase.
const std::vector<voicecheck::PhraseFigures>& figures()
{
    static const auto measured = [] {
        const auto& ogg = tuneTest::music();
        voicecheck::Recordings recordings{voicecheck::readWav(TUNE_VOICE_WAV),
                                          voicecheck::readWav(TUNE_VOICE_DRY_WAV),
                                          {musicSampleRate, std::vector<float>(ogg.left.size())}};
        for (std::size_t i = 0; i < ogg.left.size(); ++i)
            recordings.mix.samples[i] = 0.5f * (ogg.left[i] + ogg.right[i]);
        const auto lines = voicecheck::karaokeLines();
        const auto recogniser = voicecheck::makeRecogniser({TUNE_RECOGNISER, TUNE_RECOGNISER_MODEL}, lines);
        std::vector<voicecheck::PhraseFigures> all;
        for (const auto& phrase : voicecheck::sungPhrases(synth::readScore(TUNE_SCORE_DIR),
                                                          synth::readKaraokeWords(TUNE_TRACKS_BIN))) {
            all.push_back(voicecheck::measurePhrase(phrase, recordings, recogniser.get()));
            const auto& f = all.back();
            std::printf(
                "row %d: intelligibility voice %.3f mix %.3f, weakest lead %.1f dB (%s), words %.2f of %.2f, "
                "on pitch %.3f\n",
                f.row, f.voiceIntelligibility, f.mixIntelligibility, f.weakestLead().db,
                f.weakestLead().word.c_str(), f.voiceWords, f.dryWords, f.onPitchShare());
        }
        return all;
    }();
    return measured;
}

std::string phraseName(const voicecheck::PhraseFigures& f)
{
    return "phrase at row " + std::to_string(f.row) + " (\"" + f.text + "\")";
}

TEST(VoiceFiles, SpanTheWholeTuneAt48kHz)
{
    for (const char* path : {TUNE_VOICE_WAV, TUNE_VOICE_DRY_WAV}) {
        const auto sound = voicecheck::readWav(path);
        EXPECT_EQ(sound.rate, musicSampleRate) << path;
        EXPECT_EQ(sound.samples.size(), tuneTest::music().left.size()) << path;
    }
}

// Float stems over full scale clip in players and in any 16-bit copy; the
// one gain they share brings the loudest to -1 dBFS and no lower.
TEST(VoiceFiles, PeakAtMostOneDecibelUnderFullScale)
{
    float loudest = 0.0f;
    for (const char* path : {TUNE_VOCALS_WAV, TUNE_VOICE_WAV, TUNE_VOICE_DRY_WAV}) {
        float peak = 0.0f;
        for (const float sample : voicecheck::readWav(path).samples) peak = std::max(peak, std::abs(sample));
        EXPECT_LE(peak, 0.8913f) << path;
        loudest = std::max(loudest, peak);
    }
    EXPECT_GE(loudest, 0.85f);
}

TEST(SungPhrases, AreEightAndEachIsMeasured)
{
    ASSERT_EQ(figures().size(), 8u);
    for (const auto& f : figures()) EXPECT_GT(f.voicedFrames, 100) << phraseName(f);
}

// Short-time objective intelligibility against the spoken words. A voice
// that sings other pitches than the speech it is shaped by cannot follow the
// speech's lowest bands (150-300 Hz), where single harmonics come and go, so
// about 0.6 is what this kind of voice reaches; the mix must lose little of it.
TEST(SungPhrases, StayIntelligibleInTheVoiceAndInTheMix)
{
    for (const auto& f : figures()) {
        EXPECT_GE(f.voiceIntelligibility, 0.6) << phraseName(f) << ": voice";
        EXPECT_GE(f.mixIntelligibility, 0.5) << phraseName(f) << ": mix";
        EXPECT_GE(f.mixIntelligibility, 0.8 * f.voiceIntelligibility)
            << phraseName(f) << ": the music masks the voice";
    }
}

TEST(SungPhrases, EveryWordStandsSixDecibelsAboveTheMusic)
{
    for (const auto& f : figures())
        for (const auto& lead : f.leads)
            EXPECT_GE(lead.db, 6.0) << phraseName(f) << ": \"" << lead.word << "\"";
}

// A figure, its floor and the verdict, printed so that a run shows how far
// from its floor each one is.
void printAgainstFloor(const std::string& what, double figure, double floor)
{
    std::printf("%-64s %.3f (floor %.2f): %s\n", what.c_str(), figure, floor,
                figure >= floor ? "met" : "not met");
}

void expectAtLeast(const std::string& what, double figure, double floor)
{
    printAgainstFloor(what, figure, floor);
    EXPECT_GE(figure, floor) << what;
}

TEST(SungPhrases, FollowTheMelody)
{
    for (const auto& f : figures()) expectAtLeast(phraseName(f) + " on pitch", f.onPitchShare(), 0.9);
    expectAtLeast("voiced frames within 50 cents", voicecheck::summarise(figures()).onPitchShare, 0.9);
}

// The recogniser knows the lines' words and common English ones, so it must
// hear the words, not merely confirm them.
TEST(SungPhrases, TheRecogniserHearsTheWordsInTheVoiceAlone)
{
    const auto total = voicecheck::summarise(figures());
    expectAtLeast("words heard in the voice", total.voiceWords, 0.7);
    for (const auto& f : figures()) expectAtLeast(phraseName(f) + " words heard", f.voiceWords, 0.5);
    std::printf("words heard in the sung speech that shapes it: %.3f\n", total.dryWords);
}

}  // namespace
