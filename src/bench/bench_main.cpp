// Prints how long the intro's frames take on this machine:
//  (a) the frame's own CPU work (tracks, transforms, skinning, uniforms),
//      without drawing, over rows spread across the whole show;
//  (b) whole frames at 1920 x 1080 with 4x multisampling, drawn and
//      presented, against an empty frame (clear and present only);
//  (c) the same frames presented on screens of other sizes (off screen,
//      then fitted), against drawn straight on a 1920 x 1080 screen;
//  (d) where a captured frame's time goes;
//  (e) the show clock and the stream on a paced audio device.
#include "sync/ShowEnd.h"
#include "bench/CaptureBench.h"
#include "bench/ClockBench.h"
#include "cli/ToolOptions.h"
#include "driver/Screen.h"
#include "driver/StartupFailure.h"
#include "driver/Timeline.h"
#include "offscreen/FrameGrabber.h"
#include "driver/FramePresenter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

void report(const char* what, const std::vector<double>& milliseconds)
{
    std::printf("%-34s median %8.3f ms   p99 %8.3f ms   (%zu frames)\n", what, percentile(milliseconds, 0.5),
                percentile(milliseconds, 0.99), milliseconds.size());
}

// The hidden window takes each screen size in turn; the frames at 1920 x 1080
// are drawn straight, the others off screen and fitted.
std::vector<double> presentedFrames(Intro& intro, FramePresenter& presenter, int width, int height,
                                    double sceneEnd)
{
    SetWindowSize(width, height);
    for (int i = 0; i < 3; ++i) {  // the new size reaches the render size with the events
        presenter.beginFrame();
        presenter.endFrame();
        EndDrawing();
    }
    std::vector<double> frames;
    for (double row = 0.0; row < sceneEnd; row += 40.0) {
        const Clock::time_point start = Clock::now();
        presenter.beginFrame();
        intro.drawShow(row, musicSecondsAt(row));
        presenter.endFrame();
        EndDrawing();
        frames.push_back(millisecondsSince(start));
    }
    return frames;
}

void benchPresenting(Intro& intro, double sceneEnd)
{
    FramePresenter presenter;
    const std::vector<double> straight =
        presentedFrames(intro, presenter, screenWidth, screenHeight, sceneEnd);
    const std::vector<double> laptop = presentedFrames(intro, presenter, 1366, 768, sceneEnd);
    const std::vector<double> large = presentedFrames(intro, presenter, 3840, 2160, sceneEnd);
    SetWindowSize(screenWidth, screenHeight);
    const double base = percentile(straight, 0.5);
    const auto more = [&](const std::vector<double>& frames) {
        return 100.0 * (percentile(frames, 0.5) / base - 1.0);
    };
    std::printf("(c) presenting: 1366 x 768 %+.1f %%, 3840 x 2160 %+.1f %% a frame against %.1f ms straight "
                "on 1920 x 1080 (medians)\n",
                more(laptop), more(large), base);
}

}  // namespace

int main(int argc, char** argv)
{
    const ToolUsage tool{"orvalle34-bench", "usage: orvalle34-bench\n"
                                            "Times the show's frames off screen and prints the figures.\n"};
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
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
        benchPresenting(intro, sceneEnd);
        reportCapture(intro);
        benchShowClock();
        return 0;
    });
}
