#pragma once

#include <array>

// The party's facts that the pictures and the release's info text show.
namespace party {

inline constexpr const char* dates = "6 – 8 August 2027";
inline constexpr const char* venue = "The Harbour Hall, Orvalle";

struct Competition {
    const char* file;
    const char* name;
    const char* description;
};

// The eight competitions, in the order of the big screen's slide list.
inline constexpr std::array<Competition, 8> competitions = {{
    {"photo.png", "PHOTO", "One great shot, straight from your camera"},
    {"gfx.png", "GFX", "A still image: pixels, paint or polygons"},
    {"lowres.png", "LOWRES", "Tiny canvas, few colours, big ideas"},
    {"streaming.png", "STREAMING", "A live set performed on the party stream"},
    {"tracked.png", "TRACKED MUSIC", "Patterns and samples: make the hall dance"},
    {"anim.png", "ANIMATION", "A short film that moves us, frame by frame"},
    {"gamedev.png", "GAMEDEV", "A game you made, playable on the big screen"},
    {"demo.png", "DEMO", "Real-time code, music and art in one show"},
}};

}  // namespace party
