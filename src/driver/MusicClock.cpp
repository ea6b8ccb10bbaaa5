#include "driver/MusicClock.h"

#include "driver/Timeline.h"

#include <chrono>

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MusicClock::start(double seconds)
{
    // Stopping rewinds the stream; playing then seeking puts the device's
    // cursor at the start of fresh buffers, exactly where the clock holds.
    // (Seeking alone leaves it inside a half-played buffer, up to a buffer
    // ahead of the reported time.)
    StopMusicStream(music_);
    PlayMusicStream(music_);
    if (seconds > 0.0) SeekMusicStream(music_, static_cast<float>(seconds));
    clock_.start(seconds, GetMusicTimePlayed(music_) - outputLatency);
}

double MusicClock::tick()
{
    tickTime_ = monotonicSeconds();
    reported_ = GetMusicTimePlayed(music_);
    const double seconds = clock_.update(tickTime_, reported_ - outputLatency);
    log_.write(tickTime_, reported_, seconds, rowAt(seconds));
    return seconds;
}
