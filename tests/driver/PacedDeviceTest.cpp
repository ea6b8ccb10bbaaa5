// The tune on a paced device of our own (a PulseAudio null sink that plays
// in real time, like a sound card), recorded from the sink's monitor and
// compared with the tune's own samples.
#include "bench/HeardPlayback.h"
#include "bench/PrivatePulseServer.h"
#include "driver/AudioDeviceHolder.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <cstdio>
#include <memory>

namespace {

class PacedDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetTraceLogLevel(LOG_ERROR);
        server_ = std::make_unique<PrivatePulseServer>();
        tune_ = std::make_unique<TuneSamples>(compiledInTune());
    }
    static void TearDownTestSuite()
    {
        tune_.reset();
        server_.reset();
    }

    static HeardPlayback play(const PlaybackSettings& settings)
    {
        HeardPlayback heard = playAndHear(settings, *tune_);
        const Alignment& a = heard.alignment;
        std::printf(
            "%zu frames, %zu gaps (%.1f ms, the tune waiting %.1f ms), %d of %d frames within %.0f ms "
            "of the tune, mean %+.1f ms, worst %+.1f ms\n",
            heard.frames.size(), heard.gaps.size(), heard.gapSeconds() * 1000.0,
            heard.waitedSeconds() * 1000.0, a.compared - a.outside, a.compared, Alignment::limit * 1000.0,
            a.mean * 1000.0, a.worst * 1000.0);
        return heard;
    }

    static std::unique_ptr<PrivatePulseServer> server_;
    static std::unique_ptr<TuneSamples> tune_;
};

std::unique_ptr<PrivatePulseServer> PacedDevice::server_;
std::unique_ptr<TuneSamples> PacedDevice::tune_;

// No near-silent 30 ms where the tune sounds. The device may now and then
// lose a mixing period or two (10-20 ms) when its thread is late: refilling
// a sub-buffer holds the mixer's lock while the tune is decoded. A stream
// that runs dry leaves gaps of a frame's length and more.
int audibleGaps(const HeardPlayback& heard)
{
    int count = 0;
    for (const HeardGap& gap : heard.gaps) count += gap.frames >= PrivatePulseServer::sampleRate * 3 / 100;
    return count;
}

void expectInStepWithTheTune(const HeardPlayback& heard)
{
    EXPECT_EQ(audibleGaps(heard), 0) << heard.gapSeconds() << " s of silence in all";
    EXPECT_EQ(heard.alignment.outside, 0) << "worst " << heard.alignment.worst << " s";
    // Nearly every frame was compared: the check is not vacuous.
    EXPECT_GE(heard.alignment.compared, heard.runningFrames * 9 / 10);
}

TEST_F(PacedDevice, SixtyFramesASecondMoveEvenlyInStepWithTheTune)
{
    const HeardPlayback heard = play({musicSubBufferFrames, 1.0 / 60.0, 30.0, 6.0});
    const double clockDeviation = stepDeviation(heard.frames, &PlaybackFrame::clock);
    const double reportedDeviation = stepDeviation(heard.frames, &PlaybackFrame::reported);
    std::printf("per-frame step deviation: %.3f ms on the show clock, %.3f ms as reported\n",
                clockDeviation * 1000.0, reportedDeviation * 1000.0);
    EXPECT_LT(clockDeviation, 0.0005);
    EXPECT_EQ(backwardSteps(heard.frames, &PlaybackFrame::clock), 0);
    expectInStepWithTheTune(heard);
}

TEST_F(PacedDevice, HalfSecondFramesPlayWithoutAGap)
{
    expectInStepWithTheTune(play({musicSubBufferFrames, 0.5, 60.0, 6.0}));
}

// What the checks above would catch: a stream of 4096-frame sub-buffers
// runs dry between frames this slow.
TEST_F(PacedDevice, SmallBuffersRunDryBetweenSlowFrames)
{
    EXPECT_GT(play({4096, 0.3, 60.0, 3.0}).waitedSeconds(), 0.0);
}

}  // namespace
