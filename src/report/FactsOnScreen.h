#pragma once

#include "scene/PartyBanners.h"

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

// The letters of a party banner as the camera sees them, in full-frame
// pixels; 0 unless the whole banner is in the frame, faces the camera and
// its middle is not hidden. `model` places the banner's object, which is
// `owner` in the frame's object mask `owners`.
double bannerPixels(const banner::Banner& figures, const Camera3D& camera, const Matrix& model,
                    const std::vector<std::uint8_t>& owners, int width, int height, std::uint8_t owner);
