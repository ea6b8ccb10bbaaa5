#pragma once

#include "driver/RowLog.h"
#include "driver/ShowClock.h"

#include <raylib.h>

// The show clock on a music stream and the monotonic clock: what the intro,
// the page and the rehearsal player read their rows from. The stream is not
// owned. When the device stops taking the tune the show goes on without it,
// and says so on standard error; when the tune is heard again it is moved
// to the picture.
class MusicClock {
public:
    // The stream reports what it has handed to the device, which plays it
    // at least one mixing period (raylib opens it with 10 ms periods) later.
    static constexpr double outputLatency = 0.010;

    explicit MusicClock(const Music& music) : music_(&music) {}

    // Plays the tune from `seconds` (from the top, also after it has
    // played); the clock holds there until the tune is heard.
    void start(double seconds);
    // Once a frame: the frame's play time.
    double tick();
    // Another stream, or none while its device is closed: the clock then
    // runs on its own. Only while the tune is lost.
    void setMusic(const Music* music) { music_ = music; }
    // True while the show goes on without the tune.
    bool lost() const { return clock_.lost(); }

    double seconds() const { return clock_.seconds(); }
    // What the last tick read: the monotonic time and the stream's own position.
    double tickTime() const { return tickTime_; }
    double reported() const { return reported_; }

private:
    // Plays the tune from `seconds`: the stream's position then, as the clock takes it.
    double playFrom(double seconds);

    const Music* music_;
    double tickTime_ = 0.0;
    double reported_ = 0.0;
    ShowClock clock_;
    RowLog log_;
};

// Seconds on a clock that never jumps, from an arbitrary origin.
double monotonicSeconds();
