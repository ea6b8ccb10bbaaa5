/*
 * Keeps a picture as rows of 8-bit RGB triples and turns it into PNG data with stb_image_write.
 * Painting in this part goes through one blending routine, which also does the clipping. The
 * results go to a file as grey or RGB, or come back as the bytes of an RGBA PNG.
 */
#include "Canvas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <stdexcept>

Canvas::Canvas(int width, int height, Colour background)
    : width_(width), height_(height), rgb_(std::size_t(width) * height * 3)
{
    fillRect({0, 0, width, height}, background);
}

// Does no bounds check, unlike blend, so x and y must lie inside the picture.
Colour Canvas::at(int x, int y) const
{
    const std::uint8_t* p = &rgb_[(std::size_t(y) * width_ + x) * 3];
    return {p[0], p[1], p[2]};
}

// Moves each channel towards the colour by the covered share and rounds to the nearest level: 14
// towards 255 at coverage 0.5 gives 134.5, stored as 135. Coverage above 1 counts as 1, which
// replaces the pixel outright.
void Canvas::blend(int x, int y, Colour colour, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    std::uint8_t* p = &rgb_[(std::size_t(y) * width_ + x) * 3];
    const std::uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
        p[c] = std::uint8_t(std::lround(p[c] + (source[c] - p[c]) * std::min(coverage, 1.0f)));
}

void Canvas::fillRect(Box box, Colour colour)
{
    // Clamping the box first avoids visiting pixels that blend would reject; an empty or reversed
    // box paints nothing.
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, height_); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, width_); ++x) blend(x, y, colour, 1.0f);
}

namespace {

void writePng(const std::string& path, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels)
{
    // The level is a global of the stb library, so it is set before each encoding. The last
    // argument of the call below is the byte length of a row, with no padding.
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void Canvas::writeGreyPng(const std::string& path) const
{
    // Grey pictures are painted in grey only, so red carries the level.
    std::vector<std::uint8_t> levels(std::size_t(width_) * height_);
    // Takes the first byte of each triple; a coloured pixel would lose its green and blue here.
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = rgb_[i * 3];
    writePng(path, width_, height_, 1, levels);
}

void Canvas::writeRgbPng(const std::string& path) const
{
    writePng(path, width_, height_, 3, rgb_);
}

std::vector<std::uint8_t> Canvas::opaqueRgbaPng() const
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(width_) * height_ * 4);
    for (std::size_t i = 0; i < rgb_.size(); i += 3)
        rgba.insert(rgba.end(), {rgb_[i], rgb_[i + 1], rgb_[i + 2], 255});
    stbi_write_png_compression_level = 9;
    int length = 0;
    // The library allocates the buffer and the caller owns it, hence the copy into a vector and
    // the STBIW_FREE that follows.
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), width_ * 4, width_, height_, 4, &length);
    if (png == nullptr) throw std::runtime_error("cannot encode a PNG");
    std::vector<std::uint8_t> bytes(png, png + length);
    STBIW_FREE(png);
    return bytes;
}
