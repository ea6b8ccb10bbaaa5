/*
 * Paints eight pictograms around a given centre, with every size fixed in pixels. All but the
 * heart build a signed distance, negative inside, by uniting, intersecting and subtracting simple
 * shapes, and hand it to Canvas::fill, which softens the edge. Style gives two colours: ink for
 * the figure and paper for details painted over it, so those fills must come later. The box passed
 * along with a shape limits the work and also clips, so it has to grow with the shape.
 */
#include "Icons.h"

#include "Shapes.h"

#include <array>
#include <cmath>

namespace icons {

namespace {

// The upper bounds are exclusive, so the added 1 keeps the last pixel in: a centre of 200 and a
// half of 8 give 192 to 209.
Box around(float cx, float cy, float half)
{
    return {int(cx - half), int(cy - half), int(cx + half) + 1, int(cy + half) + 1};
}

}  // namespace

void camera(Canvas& canvas, float cx, float cy, Style style)
{
    canvas.fill(around(cx, cy, 90), style.ink, [=](float x, float y) {
        const float body = shape::roundedBox(x, y, cx, cy + 10, 72, 48, 14);
        const float hump = shape::roundedBox(x, y, cx - 22, cy - 42, 26, 14, 6);
        // Cutting out a ring instead of a disc leaves an ink lens standing inside the gap.
        const float lensGap = shape::outline(shape::circle(x, y, cx, cy + 12, 30), 5);
        return shape::subtract(shape::unite(body, hump), lensGap);
    });
    // A paper-coloured dot on the body, which must be painted after the ink.
    canvas.fill(around(cx + 48, cy - 14, 8), style.paper,
                [=](float x, float y) { return shape::circle(x, y, cx + 48, cy - 16, 6); });
}

void pencil(Canvas& canvas, float cx, float cy, Style style)
{
    // Drawn along the diagonal from the top right to the tip at the bottom left.
    const float ux = -0.7071f, uy = 0.7071f, nx = 0.7071f, ny = 0.7071f, half = 20;
    // u is the unit vector towards the tip (y grows downwards) and n the one across the pencil.
    // Along u, measured from the centre, the top lies at -62, the shoulder at 30 and the tip at
    // 78.
    const float topX = cx + 62 * -ux, topY = cy + 62 * -uy;
    const float shoulderX = cx + 30 * ux, shoulderY = cy + 30 * uy;
    const float tipX = cx + 78 * ux, tipY = cy + 78 * uy;
    canvas.fill(around(cx, cy, 95), style.ink, [=](float x, float y) {
        const float body = shape::segment(x, y, topX, topY, shoulderX, shoulderY, half);
        // The body reaches 3 px into the tip so the two meet without a seam.
        const float endX = shoulderX + 3 * ux, endY = shoulderY + 3 * uy;
        // A line across the pencil, 40 px to either side of the axis; negated, it keeps the part
        // of the body on the eraser's side.
        const float cut = shape::edge(x, y, endX - nx * 40, endY - ny * 40, endX + nx * 40, endY + ny * 40);
        // The base is as wide as the body, so the pencil's sides run on into the tip without a
        // step.
        const float tip = shape::triangle(x, y, shoulderX + nx * half, shoulderY + ny * half,
                                          shoulderX - nx * half, shoulderY - ny * half, tipX, tipY);
        return shape::unite(shape::intersect(body, -cut), tip);
    });
    // Collar between body and tip, and the band under the eraser.
    for (float along : {22.0f, -38.0f}) {
        // The collar lies 8 px before the shoulder and the band 24 px from the top. Both stripes
        // reach 24 px to each side, past the half width of 20, so they cut right across; the
        // overshoot stays unseen only where paper equals the background.
        const float bx = cx + along * ux, by = cy + along * uy;
        canvas.fill(around(cx, cy, 95), style.paper, [=](float x, float y) {
            return shape::segment(x, y, bx - nx * 24, by - ny * 24, bx + nx * 24, by + ny * 24, 2.5f);
        });
    }
}

void pixelHeart(Canvas& canvas, float cx, float cy, Style style)
{
    // Nine columns by eight rows; changing the pattern's size means changing the loop limits and
    // the centring below as well.
    constexpr std::array<const char*, 8> rows = {
        ".##...##.", "####.####", "#########", "#########",
        ".#######.", "..#####..", "...###...", "....#....",
    };
    // Each cell leaves its first 2 px free at the left and top, so a 16 px cell shows a 14 px
    // square and neighbours stay apart.
    constexpr float cell = 16, gap = 2;
    const float left = cx - 4.5f * cell, top = cy - 4 * cell;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 9; ++c)
            if (rows[r][c] == '#')
                canvas.fillRect({int(left + c * cell + gap), int(top + r * cell + gap),
                                 int(left + (c + 1) * cell), int(top + (r + 1) * cell)},
                                style.ink);
}

void broadcast(Canvas& canvas, float cx, float cy, Style style)
{
    canvas.fill(around(cx, cy, 95), style.ink, [=](float x, float y) {
        // Taking absolute offsets folds all four quadrants into one. The value below is negative
        // where dx * 1.1 exceeds dy, and 1.487, the root of 1 + 1.1 squared, scales it to pixels:
        // 40 px right and 10 px down gives about -22.9, well inside.
        const float dx = std::abs(x - cx), dy = std::abs(y - cy);
        // Only the left and right quarters of each circle remain.
        const float sides = (dy - dx * 1.1f) / 1.487f;
        // The centre dot starts the union without being cut by sides, so it stays a full disc.
        float arcs = shape::circle(x, y, cx, cy, 16);
        for (float radius : {44.0f, 74.0f})
            arcs = shape::unite(
                arcs, shape::intersect(shape::outline(shape::circle(x, y, cx, cy, radius), 7), sides));
        return arcs;
    });
}

void notes(Canvas& canvas, float cx, float cy, Style style)
{
    // The right note sits 14 px higher than the left one; its head, stem and end of the beam all
    // share that shift, so they must move together.
    const float leftStem = cx - 24, rightStem = cx + 58;
    canvas.fill(around(cx, cy, 100), style.ink, [=](float x, float y) {
        const float heads = shape::unite(shape::ellipse(x, y, leftStem - 20, cy + 50, 24, 17, -0.45f),
                                         shape::ellipse(x, y, rightStem - 20, cy + 36, 24, 17, -0.45f));
        const float stems = shape::unite(shape::segment(x, y, leftStem, cy + 46, leftStem, cy - 50, 5.5f),
                                         shape::segment(x, y, rightStem, cy + 32, rightStem, cy - 64, 5.5f));
        const float beam =
            shape::intersect(shape::intersect(shape::edge(x, y, leftStem, cy - 50, rightStem, cy - 64),
                                              -shape::edge(x, y, leftStem, cy - 22, rightStem, cy - 36)),
                             std::max(leftStem - 5.5f - x, x - rightStem - 5.5f));
        return shape::unite(shape::unite(heads, stems), beam);
    });
}

void filmFrame(Canvas& canvas, float cx, float cy, Style style)
{
    canvas.fill(around(cx, cy, 95), style.ink, [=](float x, float y) {
        float d = shape::roundedBox(x, y, cx, cy, 80, 58, 10);
        // Punches five pairs of holes 30 px apart, from cx - 60 to cx + 60, along the upper and
        // lower edge.
        for (int i = 0; i < 5; ++i) {
            const float hx = cx - 60 + 30 * float(i);
            d = shape::subtract(d, shape::roundedBox(x, y, hx, cy - 44, 8, 6, 2));
            d = shape::subtract(d, shape::roundedBox(x, y, hx, cy + 44, 8, 6, 2));
        }
        const float window = shape::roundedBox(x, y, cx, cy, 66, 28, 4);
        const float play = shape::triangle(x, y, cx - 12, cy - 18, cx - 12, cy + 18, cx + 18, cy);
        // The window is cut before the play triangle is added; the other way round it would erase
        // the triangle.
        return shape::unite(shape::subtract(d, window), play);
    });
}

void gamepad(Canvas& canvas, float cx, float cy, Style style)
{
    canvas.fill(around(cx, cy, 100), style.ink, [=](float x, float y) {
        // A rounded slab with a disc at each lower side for the grips.
        float body = shape::roundedBox(x, y, cx, cy - 4, 86, 38, 34);
        body = shape::unite(body, shape::circle(x, y, cx - 52, cy + 22, 32));
        body = shape::unite(body, shape::circle(x, y, cx + 52, cy + 22, 32));
        const float cross = shape::unite(shape::roundedBox(x, y, cx - 50, cy, 20, 6.5f, 2),
                                         shape::roundedBox(x, y, cx - 50, cy, 6.5f, 20, 2));
        const float buttons = shape::unite(shape::circle(x, y, cx + 40, cy + 8, 8.5f),
                                           shape::circle(x, y, cx + 60, cy - 10, 8.5f));
        // The cross and buttons are cut from the finished union, so no grip can fill them in
        // again.
        return shape::subtract(shape::subtract(body, cross), buttons);
    });
}

void wireCube(Canvas& canvas, float cx, float cy, Style style)
{
    // A unit cube turned about y then tilted about x, in parallel projection.
    const float yaw = 0.62f, pitch = -0.5f, size = 46;
    std::array<std::array<float, 2>, 8> corner{};
    // The three bits of i choose the signs of x, y and z: corner 5 is (1, -1, 1). Corners that
    // share an edge therefore differ in exactly one bit.
    for (int i = 0; i < 8; ++i) {
        const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f, z = (i & 4) ? 1.0f : -1.0f;
        const float x1 = x * std::cos(yaw) + z * std::sin(yaw);
        const float z1 = -x * std::sin(yaw) + z * std::cos(yaw);
        const float y1 = y * std::cos(pitch) - z1 * std::sin(pitch);
        // Depth is dropped without any division, which makes the projection parallel. A corner
        // lies at most 46 times the root of 3, about 80 px, from the centre, so even with its dot
        // it fits the box of 110.
        corner[i] = {cx + size * x1, cy + size * y1};
    }
    // Capturing by reference works because fill calls the function only before it returns, while
    // corner still exists.
    canvas.fill(around(cx, cy, 110), style.ink, [&](float x, float y) {
        // Starts farther away than any real shape, so the first edge replaces it.
        float d = 1e9f;
        // Going only from a clear bit to the set one draws each of the 12 edges once.
        for (int a = 0; a < 8; ++a)
            for (int bit : {1, 2, 4})
                if (!(a & bit))
                    d = shape::unite(d, shape::segment(x, y, corner[a][0], corner[a][1], corner[a | bit][0],
                                                       corner[a | bit][1], 4.0f));
        // Dots wider than the edges cover the joints at the corners.
        for (const auto& c : corner) d = shape::unite(d, shape::circle(x, y, c[0], c[1], 7.5f));
        return d;
    });
}

}  // namespace icons
