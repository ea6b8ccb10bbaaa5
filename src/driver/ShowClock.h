#pragma once

// The music's play time as the picture sees it. The stream reports how much
// of the tune the audio device has taken, in steps of the device's mixing
// period and not at all while the device starts; read once a frame, those
// steps make every movement uneven. Between reports the clock runs on a
// monotonic clock and is steered gently toward them.
//
// It never goes backwards. After a start, a seek or a resume it holds its
// position until the device takes the tune from there; off the reported
// position by more than a threshold, it takes that position, or waits there
// when it is already past it (the tune has stalled).
class ShowClock {
public:
    // Further off than this, the clock stops steering and jumps or waits.
    static constexpr double reanchorSeconds = 0.05;
    // Steering removes the gap to the reported position over about this time.
    static constexpr double steeringSeconds = 0.5;

    // Holds at `seconds` until the reported position leaves `reported`, the
    // stream's position right after it was started or moved there.
    void start(double seconds, double reported);

    // Once a frame, with the monotonic time and the stream's position in
    // seconds: the frame's play time.
    double update(double now, double reported);

    double seconds() const { return seconds_; }
    // False while waiting for the tune to be heard from the start position.
    bool running() const { return !held_; }

private:
    double seconds_ = 0.0;
    bool held_ = true;
    double heldReported_ = 0.0;
    double lastNow_ = 0.0;
};
