#include "driver/ShowClock.h"

#include <algorithm>
#include <cmath>

void ShowClock::start(double seconds, double reported)
{
    seconds_ = seconds;
    heardAgain_ = false;
    if (lost_) {
        lastReported_ = reported;
        return;
    }
    held_ = true;
    heldReported_ = reported;
    heldSince_.reset();
    heldLimit_ = unheardSeconds;
}

void ShowClock::rejoin(double seconds, double reported)
{
    lost_ = false;
    start(seconds, reported);
    // The device was just heard: it needs no time to start, and if it dies
    // now the picture must not wait for it any longer than for a playing one.
    heldLimit_ = silentSeconds;
}

double ShowClock::runFree(double now)
{
    seconds_ += std::max(0.0, now - lastNow_);
    lastNow_ = now;
    return seconds_;
}

void ShowClock::lose(double now, double reported)
{
    lost_ = true;
    held_ = false;
    lastNow_ = now;
    lastReported_ = reported;
}

double ShowClock::update(double now, double reported)
{
    if (lost_) {
        heardAgain_ = reported != lastReported_;
        return runFree(now);
    }

    if (held_) {
        if (!heldSince_) heldSince_ = now;
        // Any change at all means the device has begun to take the tune.
        if (reported == heldReported_) {
            if (now - *heldSince_ > heldLimit_) lose(now, reported);
            return seconds_;
        }
        held_ = false;
        lastNow_ = now;
        lastReported_ = reported;
        lastMoved_ = now;
        seconds_ = std::max(seconds_, reported);
        return seconds_;
    }

    if (reported != lastReported_) {
        lastReported_ = reported;
        lastMoved_ = now;
    } else if (now - lastMoved_ > silentSeconds) {
        // Gone on from where the picture waited for it, without a jump.
        lose(lastNow_, reported);
        return runFree(now);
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
