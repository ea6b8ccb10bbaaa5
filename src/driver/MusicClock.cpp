#include "driver/MusicClock.h"

#include "facts/Timeline.h"

#include <chrono>
#include <cstdio>

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void MusicClock::start(double seconds)
{
    clock_.start(seconds, playFrom(seconds));
}

double MusicClock::playFrom(double seconds)
{
    if (music_ == nullptr) return reported_ - outputLatency;
    // Stopping rewinds the stream; playing then seeking puts the device's
    // cursor at the start of fresh buffers, exactly where the clock holds.
    // (Seeking alone leaves it inside a half-played buffer, up to a buffer
    // ahead of the reported time.)
    StopMusicStream(*music_);
    PlayMusicStream(*music_);
    if (seconds > 0.0) SeekMusicStream(*music_, static_cast<float>(seconds));
    reported_ = GetMusicTimePlayed(*music_);
    return reported_ - outputLatency;
}

double MusicClock::tick()
{
    tickTime_ = monotonicSeconds();
    // Without a stream the last report stands, and the lost clock runs on.
    if (music_ != nullptr) reported_ = GetMusicTimePlayed(*music_);
    const bool wasLost = clock_.lost();
    const double seconds = clock_.update(tickTime_, reported_ - outputLatency);
    if (clock_.lost() && !wasLost)
        std::fprintf(stderr, "sound lost at row %.1f: the show goes on without it\n", rowAt(seconds));
    if (clock_.heardAgain()) {
        clock_.rejoin(seconds, playFrom(seconds));
        std::fprintf(stderr, "sound back at row %.1f\n", rowAt(seconds));
    }
    log_.write(tickTime_, reported_, seconds, rowAt(seconds));
    return seconds;
}
