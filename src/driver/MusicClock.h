#pragma once

#include "driver/RowLog.h"
#include "driver/ShowClock.h"

#include <raylib.h>

// The show clock on a music stream and the monotonic clock: what the intro,
// the page and the rehearsal player read their rows from. The stream is not
// owned.
class MusicClock {
public:
    // The stream reports what it has handed to the device, which plays it
    // at least one mixing period (raylib opens it with 10 ms periods) later.
    static constexpr double outputLatency = 0.010;

    explicit MusicClock(const Music& music) : music_(music) {}

    // Plays the tune from `seconds` (from the top, also after it has
    // played); the clock holds there until the tune is heard.
    void start(double seconds);
    // Once a frame: the frame's play time.
    double tick();

    double seconds() const { return clock_.seconds(); }
    // What the last tick read: the monotonic time and the stream's own position.
    double tickTime() const { return tickTime_; }
    double reported() const { return reported_; }

private:
    const Music& music_;
    double tickTime_ = 0.0;
    double reported_ = 0.0;
    ShowClock clock_;
    RowLog log_;
};

// Seconds on a clock that never jumps, from an arbitrary origin.
double monotonicSeconds();
