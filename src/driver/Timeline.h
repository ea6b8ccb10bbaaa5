#pragma once

// 140 beats a minute, 8 rows a beat: 56/3 rows for every second of music.
inline constexpr double rows_per_second = 18.666666666666668;

inline double rowAt(float musicSeconds)
{
    return static_cast<double>(musicSeconds) * rows_per_second;
}
