// The rasteriser's code is compiled here, where the header is first seen.
#define STB_TRUETYPE_IMPLEMENTATION
#include "Typeface.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Reads the sequence length from the lead byte, then takes six bits from each byte that follows.
// The input is taken to be well-formed UTF-8; a sequence cut short by the end of the text yields a
// value from the bytes there are.
std::vector<char32_t> decodeUtf8(std::string_view text)
{
    std::vector<char32_t> codepoints;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // The mask strips the length marker: for the dash E2 80 93 it keeps 2, and the next two
        // bytes make that 0x80 and then 0x2013.
        char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        codepoints.push_back(cp);
        i += length;
    }
    return codepoints;
}

}  // namespace

Typeface::Typeface(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // stb_truetype keeps a pointer to these bytes and makes no copy, so they must stay in place
    // for as long as font_ is used.
    bytes_.assign(std::istreambuf_iterator<char>(file), {});
    // A file that cannot be opened leaves the vector empty, which has to be caught before the font
    // calls read from it.
    if (bytes_.empty() ||
        !stbtt_InitFont(&font_, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0)))
        throw std::runtime_error("cannot load font " + path);
}

// Moves along the text by the same steps as draw, so a size fitted with this width holds when
// drawn, provided both get the same tracking.
float Typeface::measure(std::string_view text, float pixelHeight, float tracking) const
{
    const float scale = stbtt_ScaleForPixelHeight(&font_, pixelHeight);
    float width = 0.0f;
    int previous = 0;
    for (char32_t cp : decodeUtf8(text)) {
        const int glyph = stbtt_FindGlyphIndex(&font_, int(cp));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font_, glyph, &advance, &bearing);
        // Tracking and kerning go between glyphs, not after the last one. Index 0 is the font's
        // missing glyph, and nothing is added after it either.
        if (previous) width += tracking + scale * float(stbtt_GetGlyphKernAdvance(&font_, previous, glyph));
        width += scale * float(advance);
        previous = glyph;
    }
    return width;
}

void Typeface::draw(Canvas& canvas, std::string_view text, float x, float baseline, float pixelHeight,
                    Colour colour, float tracking) const
{
    const float scale = stbtt_ScaleForPixelHeight(&font_, pixelHeight);
    const int baseRow = int(std::lround(baseline));
    std::vector<unsigned char> coverage;
    int previous = 0;
    for (char32_t cp : decodeUtf8(text)) {
        const int glyph = stbtt_FindGlyphIndex(&font_, int(cp));
        if (previous) x += tracking + scale * float(stbtt_GetGlyphKernAdvance(&font_, previous, glyph));
        // The pen keeps its fraction, so rounding does not build up along the line: at x = 72.6
        // the glyph is rasterised 0.6 to the right and placed from column 72.
        const float column = std::floor(x);
        const float shift = x - column;
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBoxSubpixel(&font_, glyph, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A space has an empty box: it paints nothing but still advances the pen below.
        if (w > 0 && h > 0) {
            coverage.assign(std::size_t(w) * h, 0);
            stbtt_MakeGlyphBitmapSubpixel(&font_, coverage.data(), w, h, w, scale, scale, shift, 0.0f, glyph);
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    canvas.blend(int(column) + x0 + i, baseRow + y0 + j, colour,
                                 float(coverage[std::size_t(j) * w + i]) / 255.0f);
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font_, glyph, &advance, &bearing);
        x += scale * float(advance);
        previous = glyph;
    }
}
