#include "rehearse/Transport.h"

#include "driver/Timeline.h"

#include <algorithm>
#include <cmath>

Transport::Transport(const Music& music, double row)
    : music_(music), lastRow_(GetMusicTimeLength(music) * rows_per_second - 1.0)
{
    jumpTo(row);
}

double Transport::row() const
{
    if (paused_) return heldRow_;
    // The tune's time is a float count of samples: a jump to row 1552 reads
    // back as 1551.99998, which would show the keys before row 1552.
    // Thousandths of a row (about 54 microseconds) are as fine as it gets.
    return std::round(rowAt(GetMusicTimePlayed(music_)) * 1000.0) / 1000.0;
}

float Transport::musicSeconds() const
{
    return paused_ ? musicSecondsAt(heldRow_) : GetMusicTimePlayed(music_);
}

void Transport::togglePause()
{
    if (paused_) {
        // Resuming from the exact held row, not from where the stream's
        // buffers happened to stop.
        paused_ = false;
        jumpTo(heldRow_);
    } else {
        heldRow_ = row();
        paused_ = true;
        PauseMusicStream(music_);
    }
}

double Transport::jumpTo(double row)
{
    heldRow_ = std::clamp(row, 0.0, lastRow_);
    // Seeking alone leaves the mixer's cursor inside a half-played buffer,
    // up to a buffer (about 90 ms) ahead of the reported time. Restarting
    // the stream first puts the cursor at the start of its buffers, so the
    // tune resumes exactly where the clock says.
    PlayMusicStream(music_);
    SeekMusicStream(music_, musicSecondsAt(heldRow_));
    if (paused_) PauseMusicStream(music_);
    return heldRow_;
}
