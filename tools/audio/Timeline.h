#pragma once

#include <cstdint>

// The music's clock as the picture reads it: 56/3 rows a second, 8 rows a
// beat, 140 beats a minute, and a fixed length of 2960 rows.
namespace orv::audio {

inline constexpr int sampleRate = 48000;
inline constexpr std::int64_t tuneFrames = 7'611'429;
inline constexpr int rowsPerBeat = 8;
inline constexpr double secondsPerRow = 3.0 / 56.0;

inline constexpr double rowToSeconds(double row)
{
    return row * secondsPerRow;
}
inline constexpr double rowToSample(double row)
{
    return row * secondsPerRow * sampleRate;
}

}  // namespace orv::audio
