#pragma once

#include <array>
#include <span>
#include <string_view>

// The two karaoke lines. The overlay draws them and the tune sings them, so
// both read the words from here, and both take the words' rows from the
// "karaoke:index" track, which walks 0..8 and 0..5.
namespace karaoke {

inline constexpr std::array<std::string_view, 9> firstLine{"I",    "will", "fly",  "to",    "Orvalle,",
                                                           "will", "you",  "come", "along?"};
inline constexpr std::array<std::string_view, 6> secondLine{"Demo", "or", "die,", "see", "you", "there!"};

// Line 1 is the first line, as "karaoke:visible" numbers them; other numbers have no line.
inline constexpr std::span<const std::string_view> line(int number)
{
    if (number == 1) return firstLine;
    if (number == 2) return secondLine;
    return {};
}

}  // namespace karaoke
