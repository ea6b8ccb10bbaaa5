#include "PixelFont.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Private to this file, so a program that has its own rasteriser links both.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace pixelfont {

namespace {

const std::vector<unsigned char>& fontData()
{
    static const std::vector<unsigned char> data = [] {
        std::ifstream in(PIXEL_FONT_FILE, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read font " PIXEL_FONT_FILE);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }();
    return data;
}

// At a few pixels a line the font's V grows a stem ("Y"), its 8 closes
// like a 9 and its O breaks up like a slashed one, so those three are drawn
// here instead, in the box the font gives them, with strokes as bold as its.
bool drawnByHand(char c)
{
    return c == 'V' || c == 'O' || c == '8';
}

void drawByHand(char c, Bitmap& bitmap, int left, int top, int w, int h)
{
    const int stroke = h >= 12 ? 3 : h >= 5 ? 2 : 1;
    auto set = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h)
            bitmap.on[std::size_t((top + y) * bitmap.width + left + x)] = 1;
    };
    auto ring = [&](int x0, int y0, int x1, int y1) {  // closed, with its corners cut
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const bool edge = x < x0 + stroke || x > x1 - stroke || y == y0 || y == y1;
                const bool corner = (x == x0 || x == x1) && (y == y0 || y == y1);
                if (edge && !corner) set(x, y);
            }
    };
    if (c == 'O') {
        ring(0, 0, w - 1, h - 1);
    } else if (c == '8') {
        const int waist = (h - 1) / 2;
        const int narrower = w - 2 > 2 * stroke ? 1 : 0;  // while the upper loop keeps a hole
        ring(narrower, 0, w - 1 - narrower, waist);
        ring(0, waist, w - 1, h - 1);
    } else {  // V: two strokes that meet only in the bottom row
        const int thin = std::min(stroke, 2), travel = (w - thin) / 2;
        for (int y = 0; y < h; ++y) {
            const int inset = y * travel / (h - 1);
            for (int i = 0; i < thin; ++i) {
                set(inset + i, y);
                set(w - 1 - inset - i, y);
            }
        }
    }
}

// The first row the font's capitals fill, from the baseline (negative: above it).
int capitalsTop(const stbtt_fontinfo& font, float scale)
{
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&font, 'H', scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    std::vector<unsigned char> glyph(std::size_t(std::max(0, w * h)));
    if (!glyph.empty()) stbtt_MakeCodepointBitmap(&font, glyph.data(), w, h, w, scale, scale, 'H');
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (glyph[std::size_t(y * w + x)] >= 128) return y0 + y;
    return y0;
}

}  // namespace

Bitmap rasteriseText(const std::string& text, int pixelHeight)
{
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, fontData().data(), 0)) throw std::runtime_error("bad font");
    float scale = stbtt_ScaleForPixelHeight(&font, float(pixelHeight));
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    int baseline = int(ascent * scale + 0.5f);

    // Whole-pixel pen positions keep every letter on the same grid.
    int width = 0;
    for (char c : text) {
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        width += int(advance * scale + 0.5f);
    }
    Bitmap bitmap;
    bitmap.width = width + 2;
    bitmap.height = pixelHeight + 2;
    bitmap.on.assign(std::size_t(bitmap.width * bitmap.height), 0);

    const int capTop = capitalsTop(font, scale);

    int pen = 1;
    for (char c : text) {
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&font, c, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0 && drawnByHand(c)) {
            // The font's width for the glyph, the height of its capitals.
            const int top = std::max(0, 1 + baseline + capTop),
                      bottom = std::min(bitmap.height, 1 + baseline);
            drawByHand(c, bitmap, pen + x0, top, std::min(w, bitmap.width - pen - x0), bottom - top);
        } else if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(std::size_t(w * h));
            stbtt_MakeCodepointBitmap(&font, glyph.data(), w, h, w, scale, scale, c);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    int bx = pen + x0 + x, by = 1 + baseline + y0 + y;
                    if (glyph[y * w + x] >= 128 && bx >= 0 && by >= 0 && bx < bitmap.width &&
                        by < bitmap.height)
                        bitmap.on[by * bitmap.width + bx] = 1;
                }
        }
        pen += int(advance * scale + 0.5f);
    }
    return bitmap;
}

LitBounds litBounds(const Bitmap& bitmap)
{
    LitBounds b{bitmap.width, -1, bitmap.height, -1};
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.at(x, y)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

}  // namespace pixelfont
