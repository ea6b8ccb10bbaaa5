#pragma once

#include "bench/HeardTune.h"
#include "bench/PacedPlayback.h"

#include <cstdint>
#include <vector>

// The compiled-in tune's samples, as the stream decodes them.
struct TuneSamples {
    std::vector<std::int16_t> samples;  // channels interleaved
    int channels = 0;
};
TuneSamples compiledInTune();

// How far the show clock was from what the device played at each frame.
struct Alignment {
    static constexpr double limit = 0.020;
    int compared = 0;
    int outside = 0;  // further than `limit`
    double worst = 0.0;
    double mean = 0.0;
};

struct HeardPlayback {
    std::vector<PlaybackFrame> frames;
    int runningFrames = 0;  // frames past the held start
    Hearing hearing;
    // The gaps between the first and the last frame that played the tune.
    std::vector<HeardGap> gaps;
    Alignment alignment;

    double gapSeconds() const;     // silence heard
    double waitedSeconds() const;  // of it, where the tune stopped and waited: the stream ran dry
};

// Plays the tune paced as `settings` say on the device of a private pulse
// server (which must be running), records the sink and compares.
HeardPlayback playAndHear(const PlaybackSettings& settings, const TuneSamples& tune);
