#pragma once

#include <string>
#include <vector>

// The world's pixel font: the bold sans the build reads, rasterised at a few
// pixels a line and thresholded, so every pixel is a block. The 3-D signs
// extrude it and the closing picture paints it.
namespace pixelfont {

// A monochrome raster of a text line, row 0 at the top.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<unsigned char> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
};

// The extent of a bitmap's lit pixels, inclusive; empty when none is lit.
struct LitBounds {
    int left = 0, right = -1, top = 0, bottom = -1;
    bool empty() const { return right < left; }
};
LitBounds litBounds(const Bitmap& bitmap);

// Rasterises ASCII text at `pixelHeight` pixels per line.
Bitmap rasteriseText(const std::string& text, int pixelHeight);

}  // namespace pixelfont
