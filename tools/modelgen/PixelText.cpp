/*
 * Turns a string into an extruded mesh: the text is rasterised to a bitmap, placed by the bounds
 * of its lit pixels and covered with quads in three passes, for fronts and backs, horizontal walls
 * and vertical walls. The passes share one bitmap and one Placement, so their edges meet at the
 * same coordinates. Walls stand where a lit pixel borders an unlit one, which leaves nothing
 * inside a stroke.
 */
#include "PixelText.h"

#include "PixelFont.h"

#include <optional>

namespace modelgen {

using pixelfont::Bitmap;

namespace {

// Where the bitmap's pixels go: its lit pixels trimmed so the text stands
// on y = 0 and is centred on x = 0, from z = 0 at the front to -depth.
struct Placement {
    float offsetX, pixel;
    int maxY;
    float front, back;

    // Both functions give pixel edges, not centres: x(column) is a pixel's left edge and x(column
    // + 1) its right.
    float x(int column) const { return offsetX + column * pixel; }
    // Rows count downwards while y goes up. With maxY 8, the lowest lit row has its top at y(8),
    // one pixel high, and its bottom at y(9) = 0.
    float y(int row) const { return (maxY + 1 - row) * pixel; }
};

// Nothing when the bitmap has no lit pixel.
std::optional<Placement> placeTrimmed(const Bitmap& bm, float pixel, float depth)
{
    const pixelfont::LitBounds lit = pixelfont::litBounds(bm);
    if (lit.empty()) return std::nullopt;
    // The + 1 counts the width of the last pixel. Lit columns 2 to 5 span the edges 2 to 6, whose
    // middle is (2 + 5 + 1) / 2 = 4.
    return Placement{-(lit.left + lit.right + 1) * pixel / 2, pixel, lit.bottom, 0, -depth};
}

// Front and back: greedy rectangles, a run of pixels grown down over the
// rows that repeat it.
void addFrontAndBack(Mesh& m, const Bitmap& bm, const Placement& p, int band)
{
    std::vector<unsigned char> used(bm.on.size(), 0);
    // The loops below step past the last column, so they rely on bm.at being false there; the &&
    // then keeps used from being read for that pixel.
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
            // Marking the whole rectangle keeps later rectangles from covering a pixel twice.
            for (int row = y; row < bottom; ++row)
                for (int i = x; i < end; ++i) used[std::size_t(row * bm.width + i)] = 1;
            // These quads are not reoriented afterwards, so the corner order decides which way
            // they face: anticlockwise seen from +z for the front, the reverse for the back.
            m.addQuad({p.x(x), p.y(bottom), p.front}, {p.x(end), p.y(bottom), p.front},
                      {p.x(end), p.y(y), p.front}, {p.x(x), p.y(y), p.front}, band);
            m.addQuad({p.x(x), p.y(bottom), p.back}, {p.x(x), p.y(y), p.back}, {p.x(end), p.y(y), p.back},
                      {p.x(end), p.y(bottom), p.back}, band);
        }
}

// Top and bottom walls: runs of pixels whose neighbour above or below is empty.
void addRowWalls(Mesh& m, const Bitmap& bm, const Placement& p, int band)
{
    for (int y = 0; y < bm.height; ++y)
        for (int dir : {-1, 1}) {
            for (int x = 0; x < bm.width;) {
                if (!(bm.at(x, y) && !bm.at(x, y + dir))) {
                    ++x;
                    continue;
                }
                int end = x;
                while (bm.at(end, y) && !bm.at(end, y + dir)) ++end;
                // A dir of -1 looks at the row above, so the wall lies on the pixel's top edge;
                // otherwise it lies on the bottom edge.
                float wy = dir < 0 ? p.y(y) : p.y(y + 1);
                Mesh wall;
                wall.addQuad({p.x(x), wy, p.front}, {p.x(end), wy, p.front}, {p.x(end), wy, p.back},
                             {p.x(x), wy, p.back}, band);
                // The reference point is one unit to the lit side of the wall, which makes a top
                // wall face up and a bottom wall face down.
                wall.orientAwayFrom({p.x(x), wy + (dir < 0 ? -1.f : 1.f), (p.front + p.back) / 2});
                m.append(wall);
                x = end;
            }
        }
}

// Left and right walls: the same along columns.
void addColumnWalls(Mesh& m, const Bitmap& bm, const Placement& p, int band)
{
    for (int x = 0; x < bm.width; ++x)
        for (int dir : {-1, 1}) {
            for (int y = 0; y < bm.height;) {
                if (!(bm.at(x, y) && !bm.at(x + dir, y))) {
                    ++y;
                    continue;
                }
                int end = y;
                while (bm.at(x, end) && !bm.at(x + dir, end)) ++end;
                float wx = dir < 0 ? p.x(x) : p.x(x + 1);
                Mesh wall;
                wall.addQuad({wx, p.y(y), p.front}, {wx, p.y(end), p.front}, {wx, p.y(end), p.back},
                             {wx, p.y(y), p.back}, band);
                // Subtracting dir puts the reference point on the lit side here too.
                wall.orientAwayFrom({wx - dir * 1.f, p.y(y), (p.front + p.back) / 2});
                m.append(wall);
                y = end;
            }
        }
}

}  // namespace

Mesh pixelText(const std::string& text, int pixelHeight, float pixel, float depth, int band)
{
    const Bitmap bm = pixelfont::rasteriseText(text, pixelHeight);
    Mesh m;
    const std::optional<Placement> placement = placeTrimmed(bm, pixel, depth);
    // Blank text gives an empty mesh.
    if (!placement) return m;
    addFrontAndBack(m, bm, *placement, band);
    addRowWalls(m, bm, *placement, band);
    addColumnWalls(m, bm, *placement, band);
    return m;
}

}  // namespace modelgen
