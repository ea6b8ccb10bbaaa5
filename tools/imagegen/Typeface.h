#pragma once

#include "Canvas.h"

#include <stb_truetype.h>

#include <string>
#include <string_view>
#include <vector>

// A TrueType font file rasterised straight into a Canvas, with kerning and
// sub-pixel placement so large type sits evenly.
class Typeface {
public:
    // Throws std::runtime_error when the file cannot be read or parsed.
    explicit Typeface(const std::string& path);
    // The parsed font points into bytes_, so a copy would dangle.
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    // Advance width of UTF-8 text; tracking is extra space after each glyph but the last.
    float measure(std::string_view text, float pixelHeight, float tracking = 0.0f) const;

    void draw(Canvas& canvas, std::string_view text, float x, float baseline, float pixelHeight,
              Colour colour, float tracking = 0.0f) const;

private:
    std::vector<unsigned char> bytes_;
    stbtt_fontinfo font_{};
};
