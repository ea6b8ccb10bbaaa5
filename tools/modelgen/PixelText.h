#pragma once

#include <string>
#include <vector>

#include "Mesh.h"

namespace modelgen {

// A monochrome raster of a text line, row 0 at the top.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<unsigned char> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
};

// Rasterises text with a bold sans font at `pixelHeight` pixels per line and
// thresholds it, so every pixel becomes one block of the extruded letters.
Bitmap rasteriseText(const std::string& text, int pixelHeight);

// Text as extruded pixel blocks in the xy plane, reading along +x and facing
// +z, `pixel` units per pixel and `depth` units deep (z from 0 to -depth),
// centred on x = 0 and standing on y = 0. Only the outer faces are built.
Mesh pixelText(const std::string& text, int pixelHeight, float pixel, float depth, int band);

}  // namespace modelgen
