#pragma once

#include <string>

#include "Mesh.h"

namespace modelgen {

// Text as extruded pixel blocks in the xy plane, reading along +x and facing
// +z, `pixel` units per pixel and `depth` units deep (z from 0 to -depth),
// centred on x = 0 and standing on y = 0. Only the outer faces are built.
Mesh pixelText(const std::string& text, int pixelHeight, float pixel, float depth, int band);

}  // namespace modelgen
