#pragma once

#include <numbers>
#include <string_view>

// The banners with the party's dates and hall that two models carry, the
// gate's also with what the party is and in which town: each
// model draws its banner from these figures and the show report measures
// how large their letters are seen. Figures are in the model's own frame,
// in which the banner faces +z; the model is then turned by `facing` about y.
namespace banner {

// A line of capitals: its baseline and the height of its letters.
struct Line {
    float baseline;
    float letterHeight;
};

struct Banner {
    std::string_view object;  // the scene object's model name
    float facing;
    float halfWidth;
    float bottom;
    float top;
    float front;  // z of the letters' front faces
    Line dates;
    Line hall;
    Line kindAndTown;  // on a plank of its own under the board; none where its letters have no height
    int pixels;        // rows of the pixel font a line: finer reads better, coarser weighs less
};

// Hung in front of the entrance's arch (the ground's top at y = 16).
inline constexpr Banner gate{"entrance", 0.6435f,       14.6f,         19.3f,         25.3f,
                             2.0f,       {22.7f, 1.9f}, {20.0f, 1.8f}, {17.6f, 1.5f}, 11};

// A billboard behind the kiosk's roof (the planet's top at y = 15), seen
// through the break.
inline constexpr Banner kiosk{"kiosk",        std::numbers::pi_v<float>, 7.8f,   24.0f, 26.75f, -5.0f,
                              {25.45f, 1.0f}, {24.25f, 0.95f},           {0, 0}, 10};

inline constexpr Banner all[]{gate, kiosk};

}  // namespace banner
