// The tune against the picture's timeline: kicks on the beat rows of the
// drum sections, sung words on the karaoke rows.
#include "Buffer.h"
#include "Karaoke.h"
#include "Score.h"
#include "TuneAudio.h"
#include "Voices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Section {
    const char* name;
    int firstRow, endRow;
};

// Each kick starts its pitch sweep high: 100-400 Hz hears the new kick and
// not the low tail of the one before.
std::vector<float> kickDetector(const std::vector<float>& mono)
{
    return tuneTest::peakHold(tuneTest::bandPassZeroPhase(mono, 100.0, 400.0), 0.008);
}

double kickOnset(const std::vector<float>& detected, double beat)
{
    return tuneTest::onsetTime(detected, beat - 0.02, beat + 0.03, beat - 0.02, beat + 0.03, 0.5);
}

// How late the detector reports the score's kick played alone: the time its
// attack takes to rise, not a misplacement.
double detectorLatency()
{
    const auto score = synth::readScore(TUNE_SCORE_DIR);
    synth::NoteEvent hit;
    hit.start = 0.1;
    synth::Stereo alone(static_cast<std::size_t>(0.5 * musicSampleRate));
    synth::renderNote(*score.instrument("kick"), hit, {}, alone);
    return kickOnset(kickDetector(alone.left), hit.start) - hit.start;
}

class KickOnsets : public testing::TestWithParam<Section> {};

TEST_P(KickOnsets, LandWithin3msOfEveryBeatRow)
{
    const auto& ogg = tuneTest::music();
    std::vector<float> mono(ogg.left.size());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (ogg.left[i] + ogg.right[i]);
    const auto detected = kickDetector(mono);
    const double latency = detectorLatency();
    ASSERT_LT(std::abs(latency), 0.005);
    double worst = 0.0;
    for (int row = GetParam().firstRow; row < GetParam().endRow; row += 8) {
        const double beat = rowToSeconds(row);
        const double onset = kickOnset(detected, beat);
        ASSERT_GE(onset, 0.0) << "no kick near row " << row;
        const double deviation = (onset - latency - beat) * 1000.0;
        EXPECT_LE(std::abs(deviation), 3.0) << "kick at row " << row << " is off by " << deviation << " ms";
        worst = std::max(worst, std::abs(deviation));
    }
    std::printf("%s: worst kick deviation %.2f ms (detector latency %.2f ms taken off)\n", GetParam().name,
                worst, latency * 1000.0);
}

INSTANTIATE_TEST_SUITE_P(DrumSections, KickOnsets,
                         testing::Values(Section{"drop", 272, 784}, Section{"peak", 1552, 1840},
                                         Section{"reprise", 2576, 2800}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows on which the picture highlights the karaoke words.
std::vector<double> wordRows()
{
    std::vector<double> rows;
    for (const auto& word : synth::readKaraokeWords(TUNE_TRACKS_BIN)) rows.push_back(word.row);
    return rows;
}

TEST(SungWords, StartWithin10msOfTheirRowsAfterAGap)
{
    // Level over 10 ms, a period of the lowest sung notes.
    const auto voice = tuneTest::level(tuneTest::vocalStem(), 0.01);
    const auto rows = wordRows();
    // Four times each line: nine words and six.
    ASSERT_EQ(rows.size(), 60u);
    double worst = 0.0;
    for (std::size_t w = 0; w < rows.size(); ++w) {
        const double row = rows[w];
        const double t = rowToSeconds(row);
        // Heard: 20 dB under the loudest moment of the word's opening.
        const double opening = w + 1 < rows.size() ? std::min(rowToSeconds(rows[w + 1]), t + 0.15) : t + 0.15;
        // The word before ends 30 ms ahead of this row.
        const double onset = tuneTest::onsetTime(voice, t - 0.02, t + 0.05, t, opening, 0.1);
        ASSERT_GE(onset, 0.0) << "no word sung near row " << row;
        const double deviation = (onset - t) * 1000.0;
        EXPECT_LE(std::abs(deviation), 10.0) << "word at row " << row << " is off by " << deviation << " ms";
        worst = std::max(worst, std::abs(deviation));
    }
    std::printf("worst word onset deviation %.2f ms, %.3f of a row (floor: 10 ms): %s\n", worst,
                worst / 1000.0 / secondsPerRow, worst <= 10.0 ? "pass" : "FAIL");
}

TEST(SungWords, VoiceIsSilentOutsideTheKaraoke)
{
    const auto voice = tuneTest::vocalStem();
    const auto karaoke = synth::readKaraokeWords(TUNE_TRACKS_BIN);
    ASSERT_FALSE(karaoke.empty());
    // Consonants may come a row early; the last word fades within two rows.
    const auto first = static_cast<std::size_t>(rowToSeconds(karaoke.front().row - 1) * musicSampleRate);
    const auto last = static_cast<std::size_t>(rowToSeconds(karaoke.back().endRow + 2) * musicSampleRate);
    float outside = 0.0f, inside = 0.0f;
    for (std::size_t i = 0; i < voice.size(); ++i) {
        float& loudest = i < first || i > last ? outside : inside;
        loudest = std::max(loudest, std::abs(voice[i]));
    }
    EXPECT_GT(inside, 0.05f);
    EXPECT_EQ(outside, 0.0f);
}

}  // namespace
