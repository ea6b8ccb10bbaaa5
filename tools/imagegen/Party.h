#pragma once

#include <array>

// The party's facts that the pictures and the release's info text show.
namespace party {

inline constexpr const char* name = "Orvalle 34";
inline constexpr const char* dates = "6 – 8 August 2027";
inline constexpr const char* venue = "The Harbour Hall, Orvalle";
// What kind of event it is, for readers who have never been to one.
inline constexpr const char* kind = "Demo party";

struct Competition {
    const char* name;
    const char* description;
};

// The eight competitions: the big screen's first eight slides, in order.
inline constexpr std::array<Competition, 8> competitions = {{
    {"PHOTO", "One great shot, straight from your camera"},
    {"GFX", "A still image: pixels, paint or polygons"},
    {"LOWRES", "Tiny canvas, few colours, big ideas"},
    {"STREAMING", "A live set performed on the party stream"},
    {"TRACKED MUSIC", "Patterns and samples: make the hall dance"},
    {"ANIMATION", "A short film that moves us, frame by frame"},
    {"GAMEDEV", "A game you made, playable on the big screen"},
    {"DEMO", "Real-time code, music and art in one show"},
}};

}  // namespace party
