// Prints how long the intro's frames take on this machine:
//  (a) the frame's own CPU work (tracks, transforms, skinning, uniforms),
//      without drawing, over rows spread across the whole show;
//  (b) whole frames at 1920 x 1080 with 4x multisampling, drawn and
//      presented, against an empty frame (clear and present only);
//  (c) what presenting those frames on screens of other sizes (off screen,
//      then fitted) adds to a frame drawn straight on a 1920 x 1080 screen;
//  (d) where a captured frame's time goes;
//  (e) the show clock and the stream on a paced audio device;
//  (f) the time to the first frame and the peak memory, against a bare window.
#include "sync/ShowEnd.h"
#include "bench/CaptureBench.h"
#include "bench/ClockBench.h"
#include "bench/Percentile.h"
#include "bench/StartupBench.h"
#include "cli/ToolOptions.h"
#include "facts/Screen.h"
#include "driver/StartupFailure.h"
#include "facts/Timeline.h"
#include "offscreen/FrameGrabber.h"
#include "driver/FramePresenter.h"

#include <cstdlib>
#include <chrono>
#include <tuple>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, const std::vector<double>& milliseconds)
{
    std::printf("%-34s median %8.3f ms   p99 %8.3f ms   (%zu frames)\n", what, percentile(milliseconds, 0.5),
                percentile(milliseconds, 0.99), milliseconds.size());
}

// What presenting a frame costs on a screen of WIDTH x HEIGHT: the hidden
// window takes that size and shows an empty 1920 x 1080 frame through the
// presenter, straight on 1920 x 1080, off screen and fitted on the others.
std::vector<double> presentingTimes(FramePresenter& presenter, int width, int height, int frames)
{
    SetWindowSize(width, height);
    std::vector<double> times;
    for (int i = -3; i < frames; ++i) {  // the new size reaches the render size with the events
        const Clock::time_point start = Clock::now();
        presenter.beginFrame();
        ClearBackground(BLACK);
        presenter.endFrame();
        EndDrawing();
        if (i >= 0) times.push_back(millisecondsSince(start));
    }
    return times;
}

// The sizes take turns, so a machine whose load changes meets them alike.
void benchPresenting(double sceneFrame)
{
    FramePresenter presenter;
    std::vector<double> straight, laptop, large;
    for (int round = 0; round < 6; ++round) {
        for (auto [times, width, height] : {std::tuple{&straight, screenWidth, screenHeight},
                                            std::tuple{&laptop, 1366, 768}, std::tuple{&large, 3840, 2160}}) {
            const std::vector<double> more = presentingTimes(presenter, width, height, 5);
            times->insert(times->end(), more.begin(), more.end());
        }
    }
    SetWindowSize(screenWidth, screenHeight);
    const double base = percentile(straight, 0.5);
    const auto more = [&](const std::vector<double>& times) { return percentile(times, 0.5) - base; };
    std::printf(
        "(c) presenting on other screens, a frame: 1366 x 768 %+.1f ms (%+.1f %%), 3840 x 2160 %+.1f ms "
        "(%+.1f %%), against a scene frame drawn straight on 1920 x 1080 (%.1f ms)\n",
        more(laptop), 100.0 * more(laptop) / sceneFrame, more(large), 100.0 * more(large) / sceneFrame,
        sceneFrame);
}

}  // namespace

int main(int argc, char** argv)
{
    const ToolUsage tool{"orvalle34-bench", "usage: orvalle34-bench [--startup]\n"
                                            "Times the show's frames off screen and prints the figures;\n"
                                            "with --startup only the first frame and the memory (f).\n"};
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    if (argc == 4 && argv[1] == startupChildOption)
        return runReportingStartupFailures([&] { return runStartupChild(argv[2], std::atof(argv[3])); });
    if (argc == 2 && std::string_view(argv[1]) == "--startup") {
        benchStartup();
        return 0;
    }
    if (argc > 1) return usageError(tool, std::string("unknown argument ") + argv[1]);
    return runReportingStartupFailures([] {
        FrameGrabber grabber;
        Intro& intro = grabber.intro();
        const double sceneEnd = sceneEndRow();

        // (a) Every frame of the show at its frame rate, CPU work only.
        std::vector<double> cpu;
        for (double row = 0.0; row < sceneEnd; row += rows_per_second / framesPerSecond) {
            const Clock::time_point start = Clock::now();
            intro.updateScene(row, musicSecondsAt(row));
            cpu.push_back(millisecondsSince(start));
        }
        report("(a) frame CPU work, no drawing", cpu);

        // (b) Whole frames, spread over the scene rows.
        std::vector<double> full;
        for (double row = 0.0; row < sceneEnd; row += 40.0) {
            const Clock::time_point start = Clock::now();
            grabber.draw(row);
            EndDrawing();
            full.push_back(millisecondsSince(start));
        }
        std::vector<double> empty;
        for (int i = 0; i < 40; ++i) {
            const Clock::time_point start = Clock::now();
            BeginDrawing();
            ClearBackground(BLACK);
            EndDrawing();
            empty.push_back(millisecondsSince(start));
        }
        report("(b) whole scene frame, 1080p MSAA", full);
        report("    empty frame (clear + present)", empty);
        std::printf("    scene / empty: %.2f\n", percentile(full, 0.5) / percentile(empty, 0.5));
        benchPresenting(percentile(full, 0.5));
        reportCapture(intro);
        benchShowClock();
        benchStartup();
        return 0;
    });
}
