/*
 * Prints progress to standard error, held back by the time since the last print; finish() ignores
 * that limit so that the final count is shown. The rate is an average since construction, and the
 * time left follows from it.
 */
#include "capture/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int barWidth = 30;

std::string clock(double seconds)
{
    // Rounded to the nearest second: 3725.4 gives 1:02:05 and 59.6 gives 1:00.
    const int whole = static_cast<int>(seconds + 0.5);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

}  // namespace

// The total is raised to at least 1 because print() divides by it.
ProgressBar::ProgressBar(int total)
    : total_(std::max(1, total)), terminal_(isatty(STDERR_FILENO) != 0), start_(Clock::now()),
      lastPrint_(start_)
{
}

double ProgressBar::rate(int done) const
{
    const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
    return elapsed > 0.0 ? done / elapsed : 0.0;
}

void ProgressBar::update(int done)
{
    const auto interval = terminal_ ? std::chrono::milliseconds(250) : std::chrono::milliseconds(10000);
    if (Clock::now() - lastPrint_ < interval) return;
    print(done, false);
}

void ProgressBar::finish(int done)
{
    print(done, true);
}

void ProgressBar::print(int done, bool last)
{
    lastPrint_ = Clock::now();
    const double fps = rate(done);
    const std::string left = fps > 0.0 ? clock((total_ - done) / fps) : "?";
    // Rounded down: 45 of 200 frames fill 6 of the 30 cells. `done` must not exceed the total, or
    // the dotted part gets a negative length.
    const int filled = done * barWidth / total_;
    const std::string bar = std::string(filled, '#') + std::string(barWidth - filled, '.');
    std::fprintf(stderr, "%s[%s] %d/%d frames  %.1f frames/s  %s left%s", terminal_ ? "\r" : "", bar.c_str(),
                 done, total_, fps, left.c_str(), terminal_ && !last ? "" : "\n");
    std::fflush(stderr);
}
