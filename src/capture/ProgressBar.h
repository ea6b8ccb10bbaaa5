#pragma once

#include <chrono>

// Frames done, frames per second and time left, on standard error: a bar
// redrawn in place on a terminal, a line every few seconds otherwise.
class ProgressBar {
public:
    explicit ProgressBar(int total);

    void update(int done);
    void finish(int done);

    // Frames per second since the bar started.
    double rate(int done) const;

private:
    void print(int done, bool last);

    using Clock = std::chrono::steady_clock;
    int total_;
    bool terminal_;
    Clock::time_point start_;
    Clock::time_point lastPrint_;
};
