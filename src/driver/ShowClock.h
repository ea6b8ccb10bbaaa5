#pragma once

#include <optional>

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
//
// When the device stops taking the tune altogether (its sound server died,
// it was unplugged, a browser suspended it), the clock runs on the monotonic
// clock alone, so the show still reaches its end, until the tune is heard
// again.
class ShowClock {
public:
    // Further off than this, the clock stops steering and jumps or waits.
    static constexpr double reanchorSeconds = 0.05;
    // Steering removes the gap to the reported position over about this time.
    static constexpr double steeringSeconds = 0.5;
    // A playing device reports every mixing period (about 10 ms), and the
    // stream holds a sub-buffer of 0.68 s, so even frames slower than that
    // see the position move. Unmoved for longer, the tune is lost.
    static constexpr double silentSeconds = 0.75;
    // A device takes about 2 s to start (PulseAudio on a null sink); not
    // heard from the start position for twice that, the tune is lost.
    static constexpr double unheardSeconds = 4.0;

    // Holds at `seconds` until the reported position leaves `reported`, the
    // stream's position right after it was started or moved there. While
    // the tune is lost the clock runs on from `seconds` instead, until the
    // position leaves `reported`.
    void start(double seconds, double reported);

    // The tune was moved to `seconds` after it was heard again: holds there
    // as after a start, but no longer than a playing tune may go unreported.
    void rejoin(double seconds, double reported);

    // Once a frame, with the monotonic time and the stream's position in
    // seconds: the frame's play time.
    double update(double now, double reported);

    double seconds() const { return seconds_; }
    // False while waiting for the tune to be heard from the start position.
    bool running() const { return !held_; }
    // True while the clock runs without the tune.
    bool lost() const { return lost_; }
    // True after the update in which a lost tune's position moved again:
    // the tune plays from where it stopped, behind the picture, until the
    // caller moves it to seconds() and rejoins.
    bool heardAgain() const { return heardAgain_; }

private:
    double runFree(double now);
    void lose(double now, double reported);

    double seconds_ = 0.0;
    bool held_ = true;
    bool lost_ = false;
    bool heardAgain_ = false;
    double heldReported_ = 0.0;
    std::optional<double> heldSince_;
    double heldLimit_ = unheardSeconds;
    double lastNow_ = 0.0;
    double lastReported_ = 0.0;
    double lastMoved_ = 0.0;
};
