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

// Where the recording is not the tune (silence or noise) between two spans,
// and how much of the tune it swallowed: none when the stream ran dry and
// the tune waited, as much as the gap when the device itself dropped out.
struct HeardGap {
    std::int64_t recordFrom = 0;
    std::int64_t frames = 0;
    std::int64_t tuneLost = 0;
};

// What a recording of the tune played from some place heard.
struct Hearing {
    std::vector<HeardSpan> spans;
    std::vector<HeardGap> gaps;

    // The tune's frame heard at the recording's frame, or nothing in a gap,
    // before the first or after the last stretch.
    std::optional<std::int64_t> tuneFrameAt(std::int64_t recordFrame) const;
};

// Follows `recording` (16-bit stereo) through `tune` (16-bit, its channels
// interleaved, mono or stereo) from near `tuneStart`, both at the same rate;
// the player plays the tune at `level`.
// Gaps longer than two seconds end the hearing.
Hearing hearTune(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& tune,
                 int tuneChannels, std::int64_t tuneStart, double level);
