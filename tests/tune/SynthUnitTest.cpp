// The synthesizer's own parts that the tune depends on: the score notation a
// musician edits, and the meters the master bus steers by.
#include "Buffer.h"
#include "Loudness.h"
#include "Score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace {

// A score directory with one file, removed again afterwards.
class ScoreFile : public testing::Test {
protected:
    void SetUp() override {
        directory_ = std::filesystem::temp_directory_path() /
                     ("score-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    synth::Score read(const std::string& text) {
        std::ofstream(directory_ / "a.score") << text;
        return synth::readScore(directory_.string());
    }
    std::string errorOf(const std::string& text) {
        try {
            read(text);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

private:
    std::filesystem::path directory_;
};

TEST_F(ScoreFile, SequencesHoldAcrossLinesAndSharpsAreNotComments) {
    const auto score = read(
        "instrument lead type=synth wave=saw   # a comment\n"
        "pattern tune length=32\n"
        "  lead @4 A4 - . C#5+E5\n"
        "  lead @4 - G4 - F#4>A4\n"
        "play tune at=16 times=2 transpose=0,-2\n");
    const auto& notes = score.patterns.at("tune").notes.at("lead");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].row, 0);
    EXPECT_EQ(notes[0].length, 8);  // the rest ends it
    EXPECT_EQ(notes[1].row, 12);
    EXPECT_EQ(notes[1].pitches, (std::vector<double>{73, 76}));  // C#5 and E5
    EXPECT_EQ(notes[1].length, 8);  // held on into the next line
    EXPECT_EQ(notes[2].row, 20);
    EXPECT_EQ(notes[2].length, 8);
    EXPECT_EQ(notes[3].path, (std::vector<double>{66, 69}));
    EXPECT_EQ(score.instrument("lead")->settings.text("wave", ""), "saw");
    ASSERT_EQ(score.placements.size(), 1u);
    EXPECT_EQ(score.placements[0].transpose, (std::vector<double>{0, -2}));
}

TEST_F(ScoreFile, DrumGridsCarryOnAndKnowTheirMarks) {
    const auto score = read(
        "instrument kick type=kick\n"
        "pattern beat length=64\n"
        "  kick X... x...\n"
        "  kick o... ....\n");
    const auto& hits = score.patterns.at("beat").notes.at("kick");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].velocity, 1.0);
    EXPECT_EQ(hits[1].row, 8);
    EXPECT_EQ(hits[2].row, 16);
    EXPECT_EQ(hits[2].velocity, 0.45);
}

TEST_F(ScoreFile, MistakesNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"instrument a\nbogus x=1\n", "a.score:2: unknown statement bogus"},
        {"instrument a\npattern p\n  a @2 - A4\n", "a.score:3: a hold with no note before it"},
        {"instrument a\npattern p\n  a @2 A4 . -\n", "a.score:3: a hold with no note before it"},
        {"instrument a\npattern p\n  a @2 H4\n", "a.score:3: bad pitch H4"},
        {"instrument a\npattern p\n  a xq..\n", "a.score:3: unknown grid mark q"},
        {"pattern p\nplay p\n", "a.score:2: play needs at=ROW"},
        {"play nothing at=0\n", "play of unknown pattern nothing"},
        {"pattern p\n  ghost x...\nplay p at=0\n", "pattern p uses unknown instrument ghost"},
        {"automate a cutoff 10=1 5=2\n", "a.score:1: automation rows must rise"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

synth::Stereo sine(double hz, double amplitude, double phase, double seconds) {
    synth::Stereo s(static_cast<std::size_t>(seconds * 48000));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / 48000 + phase));
        s.left[i] = s.right[i] = v;
    }
    return s;
}

TEST(Meters, ReadAReferenceSineLikeABroadcastMeter) {
    // A 1 kHz sine at -20 dBFS in both channels is -20 LUFS.
    EXPECT_NEAR(synth::integratedLoudness(sine(1000, 0.1, 0, 5)), -20.0, 0.1);
    // At a quarter of the rate with a 45 degree phase every sample misses
    // the crest by 3 dB; the true peak still finds it.
    EXPECT_NEAR(synth::truePeakDb(sine(12000, 0.5, std::numbers::pi / 4, 1)), -6.02, 0.2);
}

TEST(Meters, GateIgnoresSilence) {
    auto signal = sine(1000, 0.1, 0, 10);
    for (std::size_t i = signal.frames() / 2; i < signal.frames(); ++i) signal.left[i] = signal.right[i] = 0.0f;
    EXPECT_NEAR(synth::integratedLoudness(signal), -20.0, 0.2);
}

}  // namespace
