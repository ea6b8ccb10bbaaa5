#pragma once

// The banner with the party's dates and hall that hangs in front of the
// entrance's arch: the model draws it here and the show report measures how
// large its letters are seen. Figures are in the arch's own frame (its front
// faces +z, the ground's top at y = 16), which the model turns by `facing`
// about y.
namespace gate {

inline constexpr float facing = 0.6435f;

inline constexpr float bannerHalfWidth = 14.6f;
inline constexpr float bannerBottom = 19.3f;
inline constexpr float bannerTop = 25.3f;
inline constexpr float bannerFront = 2.0f;  // z of the letters' front faces

// A line of capitals: its baseline and the height of its letters.
struct Line {
    float baseline;
    float letterHeight;
};
inline constexpr Line dates{22.7f, 1.9f};
inline constexpr Line hall{20.0f, 1.8f};

}  // namespace gate
