#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A stretch of a recording that is the tune, sample for sample.
struct HeardSpan {
    std::int64_t recordFrom = 0;  // frames of the recording
    std::int64_t tuneFrom = 0;    // frames of the tune
    std::int64_t frames = 0;
};

// What a recording of the tune played from some place heard: the stretches
// of the tune in order and the silence the player put between them.
struct Hearing {
    std::vector<HeardSpan> spans;
    int gaps = 0;
    std::int64_t gapFrames = 0;

    // The tune's frame heard at the recording's frame, or nothing in a gap,
    // before the first or after the last stretch.
    std::optional<std::int64_t> tuneFrameAt(std::int64_t recordFrame) const;
};

// Follows `recording` (16-bit stereo) through `tune` (16-bit, its channels
// interleaved, mono or stereo) from near `tuneStart`, both at the same rate.
// The player only ever inserts silence (a stream that ran dry) and never
// skips, so every stretch continues the tune where the one before ended.
Hearing hearTune(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& tune,
                 int tuneChannels, std::int64_t tuneStart);
