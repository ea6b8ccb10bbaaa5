#include "driver/ShowClock.h"

#include <algorithm>
#include <cmath>

void ShowClock::start(double seconds, double reported)
{
    seconds_ = seconds;
    held_ = true;
    heldReported_ = reported;
}

double ShowClock::update(double now, double reported)
{
    if (held_) {
        // Any change at all means the device has begun to take the tune.
        if (reported == heldReported_) return seconds_;
        held_ = false;
        lastNow_ = now;
        seconds_ = std::max(seconds_, reported);
        return seconds_;
    }

    const double elapsed = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    const double predicted = seconds_ + elapsed;
    const double error = reported - predicted;
    double next = predicted + error * std::min(1.0, elapsed / steeringSeconds);
    // Too far off to steer: take the reported position, but never go back
    // (a stalled tune leaves the clock waiting there).
    if (std::abs(error) > reanchorSeconds) next = reported;
    seconds_ = std::max(seconds_, next);
    return seconds_;
}
