// Prints how long the intro's frames take on this machine:
//  (a) the frame's own CPU work (tracks, transforms, skinning, uniforms),
//      without drawing, over rows spread across the whole show;
//  (b) whole frames at 1920 x 1080 with 4x multisampling, drawn and
//      presented, against an empty frame (clear and present only);
//  (c) the same frames as the rehearsal player draws them: off screen, then
//      scaled into the window.
#include "sync/ShowEnd.h"
#include "bench/CaptureBench.h"
#include "driver/StartupFailure.h"
#include "driver/Timeline.h"
#include "offscreen/FrameGrabber.h"
#include "rehearse/ScaledFrame.h"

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

}  // namespace

int main()
{
    return runReportingStartupFailures([] {
        FrameGrabber grabber;
        Intro& intro = grabber.intro();
        const double sceneEnd = sceneEndRow();

        // (a) Every 1/60 s of the show, CPU work only.
        std::vector<double> cpu;
        for (double row = 0.0; row < sceneEnd; row += rows_per_second / 60.0) {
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
        std::vector<double> rehearsal;
        ScaledFrame offScreen;
        for (double row = 0.0; row < sceneEnd; row += 40.0) {
            const Clock::time_point start = Clock::now();
            offScreen.begin();
            intro.drawShow(row, musicSecondsAt(row));
            offScreen.end();
            BeginDrawing();
            offScreen.show();
            EndDrawing();
            rehearsal.push_back(millisecondsSince(start));
        }
        report("(b) whole scene frame, 1080p MSAA", full);
        report("    empty frame (clear + present)", empty);
        std::printf("    scene / empty: %.2f\n", percentile(full, 0.5) / percentile(empty, 0.5));
        report("(c) rehearsal frame, off screen", rehearsal);
        std::printf("    rehearsal / scene: %.2f\n", percentile(rehearsal, 0.5) / percentile(full, 0.5));
        reportCapture(intro);
        return 0;
    });
}
