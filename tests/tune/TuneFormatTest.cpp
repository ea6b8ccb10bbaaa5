// The shipped tune (and the click track beside it) as files: format figures,
// loudness, peaks and channels.
#include "Score.h"
#include "TuneAudio.h"
#include "driver/EndOfDemoSwitch.h"
#include "sync/TrackTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using tuneTest::clickTrack;
using tuneTest::music;

// The case holds a function, not the decoded file, so registering the tests decodes nothing; the
// work waits until a test calls it.
struct FormatCase {
    const char* name;
    const orv::audio::DecodedOgg& (*file)();
};

class OggFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(OggFormat, HasTheTimelinesExactFormat)
{
    const auto& ogg = GetParam().file();
    EXPECT_EQ(ogg.sampleRate, musicSampleRate);
    EXPECT_EQ(ogg.channels, 2);
    EXPECT_EQ(static_cast<std::int64_t>(ogg.left.size()), tuneFrames);
    EXPECT_NEAR(ogg.nominalBitrate, 192000, 8000);
    // This must stop the test on failure, since the next line reads the first comment. There,
    // rfind from position 0 can match only at the start, which makes it a prefix check.
    ASSERT_EQ(ogg.comments.size(), 1u);
    EXPECT_EQ(ogg.comments[0].rfind("ENCODER=", 0), 0u) << ogg.comments[0];
}

INSTANTIATE_TEST_SUITE_P(Files, OggFormat,
                         testing::Values(FormatCase{"music", &music}, FormatCase{"click", &clickTrack}),
                         [](const auto& info) { return std::string(info.param.name); });

// ffmpeg's EBU R128 meter, independent of the synthesizer's own.
struct Loudness {
    // NAN stands for "not measured". Every comparison with it is false, so a missing ffmpeg or an
    // unreadable report fails the expectations instead of passing them.
    double integrated = NAN, truePeak = NAN;
};

// The whole file, or `seconds` of it from `start`.
Loudness measureWithFfmpeg(const std::string& path, double start = 0.0, double seconds = 0.0)
{
    // Placed before -i, -ss and -t limit what is read, so the meter hears the section alone. A
    // length of zero leaves both out and measures the whole file.
    const std::string span =
        seconds > 0.0 ? " -ss " + std::to_string(start) + " -t " + std::to_string(seconds) : std::string();
    // ffmpeg writes its report to stderr while popen captures only stdout, hence 2>&1. The null
    // output throws the audio away, as only the report is wanted.
    const std::string command = std::string("'") + TUNE_FFMPEG + "' -hide_banner -nostats" + span + " -i '" +
                                path + "' -filter_complex ebur128=peak=true -f null - 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    Loudness result;
    // The meter also logs running values while it works, so the figures are searched for only
    // after the last "Summary:", where they cover all the audio measured.
    const auto summary = output.rfind("Summary:");
    if (summary == std::string::npos) return result;
    const std::string tail = output.substr(summary);
    std::smatch m;
    if (std::regex_search(tail, m, std::regex(R"(I:\s+(-?[0-9.]+) LUFS)")))
        result.integrated = std::stod(m[1]);
    if (std::regex_search(tail, m, std::regex(R"(Peak:\s+(-?[0-9.]+) dBFS)")))
        result.truePeak = std::stod(m[1]);
    return result;
}

TEST(TuneLoudness, MeetsTheLoudnessTargetWithHeadroom)
{
    const auto measured = measureWithFfmpeg(TUNE_MUSIC_OGG);
    std::printf("integrated %.1f LUFS, true peak %.1f dBTP\n", measured.integrated, measured.truePeak);
    EXPECT_NEAR(measured.integrated, -14.0, 1.0);
    EXPECT_LE(measured.truePeak, -1.0);
}

// A section runs from its marker to the next one.
struct Section {
    std::string label;
    double firstRow, endRow;
    double lufs = NAN;
};

std::vector<Section> markedSections()
{
    const auto markers = synth::readScore(TUNE_SCORE_DIR).markers;
    std::vector<Section> sections;
    // Each marker opens a section and the next one closes it, so the last marker only ends a
    // section: five markers give four sections. Writing m + 1 on the left keeps an empty list from
    // wrapping below zero.
    for (std::size_t m = 0; m + 1 < markers.size(); ++m)
        sections.push_back({markers[m].label, markers[m].row, markers[m + 1].row});
    return sections;
}

TEST(TuneLoudness, ThePeakIsTheClimax)
{
    auto sections = markedSections();
    const Section* peak = nullptr;
    const Section* firstTheme = nullptr;
    // The loop goes by reference so that each loudness stays in the vector for the comparisons
    // below. The pointers to the two named sections stay valid because the vector no longer grows.
    for (auto& s : sections) {
        s.lufs = measureWithFfmpeg(TUNE_MUSIC_OGG, rowToSeconds(s.firstRow),
                                   rowToSeconds(s.endRow) - rowToSeconds(s.firstRow))
                     .integrated;
        std::printf("rows %4.0f-%4.0f %-14s %6.1f LUFS\n", s.firstRow, s.endRow, s.label.c_str(), s.lufs);
        if (s.label == "peak") peak = &s;
        if (s.label == "theme A") firstTheme = &s;
    }
    ASSERT_TRUE(peak && firstTheme) << "the score marks no \"peak\" or no \"theme A\"";
    EXPECT_GE(peak->lufs - firstTheme->lufs, 1.5) << "the peak is hardly louder than the first theme";
    for (const auto& s : sections) {
        // The peak is left out by address, since it could not be strictly louder than itself.
        if (&s == peak) continue;
        EXPECT_GT(peak->lufs, s.lufs) << s.label << " is as loud as the peak";
    }
}

TEST(TuneChannels, BothChannelsCarrySoundWithoutDcOrMirroring)
{
    const auto& ogg = music();
    double sumL = 0, sumR = 0, powerL = 0, powerR = 0, side = 0;
    for (std::size_t i = 0; i < ogg.left.size(); ++i) {
        sumL += ogg.left[i];
        sumR += ogg.right[i];
        powerL += double(ogg.left[i]) * ogg.left[i];
        powerR += double(ogg.right[i]) * ogg.right[i];
        side += std::pow(double(ogg.left[i]) - ogg.right[i], 2);
    }
    const double n = static_cast<double>(ogg.left.size());
    // The mean of a channel is its DC offset, allowed up to a thousandth of full scale.
    EXPECT_LT(std::abs(sumL / n), 1e-3);
    EXPECT_LT(std::abs(sumR / n), 1e-3);
    // Mean power goes to decibels with a factor of 10: -30 dB is a mean square of 0.001, or an RMS
    // near 0.032. A silent channel gives minus infinity and fails, as does the side signal below
    // when both channels are equal.
    EXPECT_GT(10 * std::log10(powerL / n), -30.0);
    EXPECT_GT(10 * std::log10(powerR / n), -30.0);
    // A stereo mix, not one channel copied into two.
    EXPECT_GT(10 * std::log10(side / n), -45.0);
}

// The row at which the end-of-demo switch ends the run, from the compiled
// track table.
double showEndRow()
{
    std::ifstream in(TUNE_TRACKS_BIN, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const DecodedTracks tracks(read_track_table(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    const track& endOfDemoSwitch = tracks.named("killswitch");
    // The first key in table order that reads as End decides. Without one the show lasts as long
    // as the tune, and tuneRows is the answer.
    for (int k = 0; k < endOfDemoSwitch.key_count; ++k)
        if (switchPosition(endOfDemoSwitch.keys[k].value) == SwitchPosition::End)
            return endOfDemoSwitch.keys[k].row;
    return tuneRows;
}

// The run ends before the tune does, and cuts off whatever still sounds: the
// last sound has died away a few rows before.
TEST(TuneEnding, IsSilentBeforeTheShowEnds)
{
    const auto& ogg = music();
    const double end = showEndRow();
    const auto from = static_cast<std::size_t>(rowToSeconds(end - 4) * musicSampleRate);
    float loudest = 0.0f;
    // The search runs on to the end of the file, past the row where the show ends, and takes the
    // louder channel.
    for (std::size_t i = from; i < ogg.left.size(); ++i)
        loudest = std::max({loudest, std::abs(ogg.left[i]), std::abs(ogg.right[i])});
    // The lower bound keeps log10 away from zero; full silence prints as -180 dBFS.
    std::printf("from row %g, 4 rows before the show ends: peak %.1f dBFS\n", end - 4,
                20 * std::log10(std::max(loudest, 1e-9f)));
    EXPECT_LT(loudest, 0.001f) << "-60 dBFS";
}

}  // namespace
