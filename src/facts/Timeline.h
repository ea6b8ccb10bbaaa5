#pragma once

#include <cstdint>

// The music's clock, read by the intro, the tools that make the tune and the
// tests. Everything else is derived from these four figures.
inline constexpr int beatsPerMinute = 140;
inline constexpr int rowsPerBeat = 8;
inline constexpr int musicSampleRate = 48000;
// The tune lasts this many rows, rounded up to whole sample frames.
inline constexpr int tuneRows = 2960;

inline constexpr int rowsPerMinute = beatsPerMinute * rowsPerBeat;
inline constexpr double rows_per_second = rowsPerMinute / 60.0;
inline constexpr double secondsPerRow = 60.0 / rowsPerMinute;
inline constexpr std::int64_t tuneFrames =
    (std::int64_t{tuneRows} * 60 * musicSampleRate + rowsPerMinute - 1) / rowsPerMinute;

static_assert(rows_per_second == 18.666666666666668);
static_assert(secondsPerRow == 3.0 / 56.0);
static_assert(tuneFrames == 7'611'429);

inline constexpr double rowToSeconds(double row)
{
    return row * secondsPerRow;
}

inline double rowAt(double musicSeconds)
{
    return musicSeconds * rows_per_second;
}

// The music's play time at a row, as the stream and the skeletal animations
// take it: rowAt's inverse.
inline float musicSecondsAt(double row)
{
    return static_cast<float>(row / rows_per_second);
}

// The bars as the tune's makers count them: four beats, the first bar
// beginning at row 16.
inline constexpr int beatsPerBar = 4;
inline constexpr int rowsPerBar = beatsPerBar * rowsPerBeat;
inline constexpr int firstBarRow = 16;
