#include "rehearse/Transport.h"

#include "facts/Timeline.h"

#include <algorithm>
#include <cmath>

Transport::Transport(const Music& music, double row)
    : music_(music), clock_(music), lastRow_(GetMusicTimeLength(music) * rows_per_second - 1.0)
{
    jumpTo(row);
}

void Transport::tick()
{
    if (!paused_) clock_.tick();
}

double Transport::row() const
{
    if (paused_) return heldRow_;
    // Row and seconds do not convert back and forth exactly: a jump to row
    // 1552 can read back as 1551.99999, which would show the keys before
    // row 1552. Thousandths of a row (about 54 microseconds) are as fine as
    // it gets.
    return std::round(rowAt(clock_.seconds()) * 1000.0) / 1000.0;
}

float Transport::musicSeconds() const
{
    return paused_ ? musicSecondsAt(heldRow_) : static_cast<float>(clock_.seconds());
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
    clock_.start(rowToSeconds(heldRow_));
    if (paused_) PauseMusicStream(music_);
    return heldRow_;
}
