#include "PixelText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace modelgen {

namespace {

const std::vector<unsigned char>& fontData()
{
    static const std::vector<unsigned char> data = [] {
        std::ifstream in(MODELGEN_FONT_FILE, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read font " MODELGEN_FONT_FILE);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }();
    return data;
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

    int pen = 1;
    for (char c : text) {
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBox(&font, c, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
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

Mesh pixelText(const std::string& text, int pixelHeight, float pixel, float depth, int band)
{
    Bitmap bm = rasteriseText(text, pixelHeight);
    // Trim empty rows and columns so the text sits on y = 0 and is centred.
    int minX = bm.width, maxX = -1, maxY = -1;
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x)
            if (bm.at(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    Mesh m;
    if (maxX < 0) return m;
    float offsetX = -(minX + maxX + 1) * pixel / 2;
    auto X = [&](int x) { return offsetX + x * pixel; };
    auto Y = [&](int y) { return (maxY + 1 - y) * pixel; };
    const float front = 0, back = -depth;

    // Front and back: greedy rectangles, a run of pixels grown down over
    // the rows that repeat it.
    std::vector<unsigned char> used(bm.on.size(), 0);
    auto free = [&](int x, int y) { return bm.at(x, y) && !used[std::size_t(y * bm.width + x)]; };
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            if (!free(x, y)) continue;
            int end = x;
            while (free(end, y)) ++end;
            int bottom = y + 1;
            auto rowFits = [&](int row) {
                for (int i = x; i < end; ++i)
                    if (!free(i, row)) return false;
                return true;
            };
            while (bottom < bm.height && rowFits(bottom)) ++bottom;
            for (int row = y; row < bottom; ++row)
                for (int i = x; i < end; ++i) used[std::size_t(row * bm.width + i)] = 1;
            m.addQuad({X(x), Y(bottom), front}, {X(end), Y(bottom), front}, {X(end), Y(y), front},
                      {X(x), Y(y), front}, band);
            m.addQuad({X(x), Y(bottom), back}, {X(x), Y(y), back}, {X(end), Y(y), back},
                      {X(end), Y(bottom), back}, band);
        }
    // Top and bottom walls: runs of pixels whose neighbour above/below is empty.
    for (int y = 0; y < bm.height; ++y)
        for (int dir : {-1, 1}) {
            for (int x = 0; x < bm.width;) {
                if (!(bm.at(x, y) && !bm.at(x, y + dir))) {
                    ++x;
                    continue;
                }
                int end = x;
                while (bm.at(end, y) && !bm.at(end, y + dir)) ++end;
                float wy = dir < 0 ? Y(y) : Y(y + 1);
                Mesh wall;
                wall.addQuad({X(x), wy, front}, {X(end), wy, front}, {X(end), wy, back}, {X(x), wy, back},
                             band);
                wall.orientAwayFrom({X(x), wy + (dir < 0 ? -1.f : 1.f), (front + back) / 2});
                m.append(wall);
                x = end;
            }
        }
    // Left and right walls: runs along columns.
    for (int x = 0; x < bm.width; ++x)
        for (int dir : {-1, 1}) {
            for (int y = 0; y < bm.height;) {
                if (!(bm.at(x, y) && !bm.at(x + dir, y))) {
                    ++y;
                    continue;
                }
                int end = y;
                while (bm.at(x, end) && !bm.at(x + dir, end)) ++end;
                float wx = dir < 0 ? X(x) : X(x + 1);
                Mesh wall;
                wall.addQuad({wx, Y(y), front}, {wx, Y(end), front}, {wx, Y(end), back}, {wx, Y(y), back},
                             band);
                wall.orientAwayFrom({wx - dir * 1.f, Y(y), (front + back) / 2});
                m.append(wall);
                y = end;
            }
        }
    return m;
}

}  // namespace modelgen
