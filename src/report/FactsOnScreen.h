#pragma once

#include <raylib.h>

#include <cstdint>
#include <vector>

// How large the party's dates and place are seen is given in pixels of a
// full-size frame (screenHeight rows): the height of the smaller of their two
// lines of capitals.

// The invitation slide's two lines, measured from the compiled-in picture:
// their share of the slide's height.
struct InvitationText {
    double dates = 0.0;
    double place = 0.0;
};

// Throws std::runtime_error when the picture is not compiled in.
InvitationText invitationText();

// The letters on the entrance's banner as the camera sees them, in full-frame
// pixels; 0 unless the whole banner is in the frame, faces the camera and
// its middle is not hidden. `owners` is the frame's object mask, in which
// the entrance is `entranceOwner`.
double gateBannerPixels(const Camera3D& camera, const Matrix& entrance,
                        const std::vector<std::uint8_t>& owners, int width, int height,
                        std::uint8_t entranceOwner);
