// The intro as the play command runs it on a machine without a screen:
// the same show, with a progress line every second of music and a last line
// that says how the run ended.
#include "driver/Intro.h"
#include "driver/IntroCommandLine.h"
#include "driver/StartupFailure.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const auto commandLine = readIntroCommandLine(argc, argv, "orvalle34-headless");
    if (const int* status = std::get_if<int>(&commandLine)) return *status;
    const IntroOptions& options = std::get<IntroOptions>(commandLine);
    const int status = runReportingStartupFailures([&] {
        Intro intro(Presentation::Live, options);
        int lastReported = -1;
        const RunEnd end = intro.play([&](const FrameContext& frame) {
            const int second = static_cast<int>(frame.musicSeconds);
            if (second == lastReported) return;
            lastReported = second;
            std::printf("music %6.1f s   row %7.1f   %5.1f frames/s\n", frame.musicSeconds, frame.row,
                        static_cast<double>(GetFPS()));
            std::fflush(stdout);
        });
        std::puts(end == RunEnd::ShowEnded ? "ended: the show reached its end"
                                           : "ended: the window was closed");
        return 0;
    });
    if (status != 0) std::puts("ended: startup failed");
    return status;
}
