#pragma once

#include "palette/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using Colour = palette::Colour;
using palette::colourOf;
namespace band = palette::band;

constexpr Colour grey(std::uint8_t level)
{
    return {level, level, level};
}

// Pixel rectangle [x0, x1) x [y0, y1).
struct Box {
    int x0, y0, x1, y1;
};

// An RGB picture in memory that shapes and text are blended into, written
// out as an 8-bit grey or RGB PNG.
class Canvas {
public:
    Canvas(int width, int height, Colour background);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const;

    // Mixes colour over the pixel by coverage (0..1); outside pixels are ignored.
    void blend(int x, int y, Colour colour, float coverage);

    // Paints a shape given by its signed distance (negative inside, in pixels)
    // with a one-pixel soft edge, visiting only the pixels of bounds.
    template <class Distance>
    void fill(Box bounds, Colour colour, Distance distance)
    {
        const int x0 = std::max(bounds.x0, 0), x1 = std::min(bounds.x1, width_);
        const int y0 = std::max(bounds.y0, 0), y1 = std::min(bounds.y1, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float d = distance(float(x) + 0.5f, float(y) + 0.5f);
                blend(x, y, colour, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
        }
    }

    template <class Distance>
    void fill(Colour colour, Distance distance)
    {
        fill(Box{0, 0, width_, height_}, colour, distance);
    }

    void fillRect(Box box, Colour colour);

    // Throws std::runtime_error when the file cannot be written.
    void writeGreyPng(const std::string& path) const;
    void writeRgbPng(const std::string& path) const;
    // An opaque RGBA PNG file's bytes, as icon files embed them.
    std::vector<std::uint8_t> opaqueRgbaPng() const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgb_;
};
