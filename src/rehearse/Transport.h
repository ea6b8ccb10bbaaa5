#pragma once

#include "driver/MusicClock.h"

#include <raylib.h>

// Where the rehearsal is in the show: the show clock while the tune plays, a
// held row while paused. The tune is not owned.
class Transport {
public:
    // Starts the tune at `row`.
    Transport(const Music& music, double row);

    // Once a frame, before row() is read: advances the show clock.
    void tick();
    double row() const;
    // The skeletal animations' clock at row().
    float musicSeconds() const;
    // The tune's own position, for checking that it agrees with row().
    float tuneSeconds() const { return GetMusicTimePlayed(music_); }
    bool paused() const { return paused_; }
    // True while the picture goes on without the tune (its device was lost).
    bool silent() const { return clock_.lost(); }

    void togglePause();
    // Moves picture and tune to `row`, kept inside the tune, paused or
    // playing as before. Returns the row it moved to.
    double jumpTo(double row);
    // Once a frame: refills the tune's stream.
    void feed() { UpdateMusicStream(music_); }

private:
    const Music& music_;
    MusicClock clock_;
    double lastRow_;
    bool paused_ = false;
    double heldRow_ = 0.0;
};
