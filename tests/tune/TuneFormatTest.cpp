// The shipped tune (and the click track beside it) as files: format figures,
// loudness, peaks and channels.
#include "TuneAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

namespace {

using tuneTest::clickTrack;
using tuneTest::music;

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
    ASSERT_EQ(ogg.comments.size(), 1u);
    EXPECT_EQ(ogg.comments[0].rfind("ENCODER=", 0), 0u) << ogg.comments[0];
}

INSTANTIATE_TEST_SUITE_P(Files, OggFormat,
                         testing::Values(FormatCase{"music", &music}, FormatCase{"click", &clickTrack}),
                         [](const auto& info) { return std::string(info.param.name); });

// ffmpeg's EBU R128 meter, independent of the synthesizer's own.
struct Loudness {
    double integrated = NAN, truePeak = NAN;
};

Loudness measureWithFfmpeg(const std::string& path)
{
    const std::string command = std::string("'") + TUNE_FFMPEG + "' -hide_banner -nostats -i '" + path +
                                "' -filter_complex ebur128=peak=true -f null - 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    Loudness result;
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
    EXPECT_LT(std::abs(sumL / n), 1e-3);
    EXPECT_LT(std::abs(sumR / n), 1e-3);
    EXPECT_GT(10 * std::log10(powerL / n), -30.0);
    EXPECT_GT(10 * std::log10(powerR / n), -30.0);
    // A stereo mix, not one channel copied into two.
    EXPECT_GT(10 * std::log10(side / n), -45.0);
}

TEST(TuneEnding, FadesToSilenceByTheLastRow)
{
    const auto& ogg = music();
    const auto from = static_cast<std::size_t>(rowToSeconds(tuneRows - 4) * musicSampleRate);
    float loudest = 0.0f;
    for (std::size_t i = from; i < ogg.left.size(); ++i)
        loudest = std::max({loudest, std::abs(ogg.left[i]), std::abs(ogg.right[i])});
    EXPECT_LT(loudest, 0.01f);
}

}  // namespace
