/*
 * Plays the tune on a private pulse server and prints how evenly the show clock moves, how closely
 * it follows the recorded sound, and how much silence slow frames cause. One smooth run supplies
 * the first two results; a grid of frame lengths and sub-buffer sizes supplies the third.
 */
#include "bench/ClockBench.h"

#include "bench/HeardPlayback.h"
#include "bench/PrivatePulseServer.h"
#include "driver/AudioDeviceHolder.h"
#include "facts/Screen.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace {

constexpr int oldSubBufferFrames = 4096;

}  // namespace

void benchShowClock()
{
    // The optional lets the server be built inside the try block yet live until the function
    // returns, as each playback below needs it running.
    std::optional<PrivatePulseServer> server;
    try {
        server.emplace();
    } catch (const std::exception& failure) {
        std::printf("(e) show clock: no paced device (%s)\n", failure.what());
        return;
    }
    const TuneSamples tune = compiledInTune();

    const HeardPlayback smooth = playAndHear({musicSubBufferFrames, 1.0 / framesPerSecond, 30.0, 8.0}, tune);
    std::printf("(e) per-frame step deviation at 60 frames/s, against the frames' own spacing:\n");
    std::printf("    as the stream reports it %6.3f ms   show clock %6.3f ms   (%zu frames)\n",
                stepDeviation(smooth.frames, &PlaybackFrame::reported) * 1000.0,
                stepDeviation(smooth.frames, &PlaybackFrame::clock) * 1000.0, smooth.frames.size());
    std::printf("    show clock against what was heard: %d of %d frames within %.0f ms, worst %+.1f ms\n",
                smooth.alignment.compared - smooth.alignment.outside, smooth.alignment.compared,
                Alignment::limit * 1000.0, smooth.alignment.worst * 1000.0);

    std::printf("    silence heard while playing 6 s of the tune, by frame length and sub-buffer size:\n");
    std::printf("    %8s %11d frames %11d frames\n", "frame", oldSubBufferFrames, musicSubBufferFrames);
    for (const double frameSeconds : {0.1, 0.2, 0.4, 0.8}) {
        std::printf("    %5.0f ms", frameSeconds * 1000.0);
        for (const int subBufferFrames : {oldSubBufferFrames, musicSubBufferFrames}) {
            const HeardPlayback heard = playAndHear({subBufferFrames, frameSeconds, 60.0, 6.0}, tune);
            // Prints the total silence, with the number of separate gaps in brackets.
            std::printf(" %9.0f ms (%3zu)", heard.gapSeconds() * 1000.0, heard.gaps.size());
        }
        std::printf("\n");
        // Each row takes two playbacks, so it is flushed to appear as soon as it is complete.
        std::fflush(stdout);
    }
}
