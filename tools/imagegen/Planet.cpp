/*
 * Paints a planet in three passes over one area: the far half of the ring, the globe in four
 * shades, then the near half. Each pass covers what lies beneath it, so their order alone puts the
 * globe between the two halves.
 */
#include "Planet.h"
#include "Shapes.h"

void drawRingedPlanet(Canvas& canvas, float cx, float cy, float radius)
{
    const float tilt = -0.38f, ringX = radius * 1.72f, ringY = radius * 0.36f;
    const Box area{int(cx - ringX - 20), int(cy - radius - 20), int(cx + ringX + 20), int(cy + radius + 20)};
    auto ring = [=](float x, float y, bool front) {
        const float outer = shape::outline(shape::ellipse(x, y, cx, cy, ringX, ringY, tilt), 9);
        const float inner =
            shape::outline(shape::ellipse(x, y, cx, cy, ringX * 0.86f, ringY * 0.86f, tilt), 4);
        // The near half of the ring is the one below the tilted axis.
        const float across = -(x - cx) * std::sin(tilt) + (y - cy) * std::cos(tilt);
        // Negative counts as inside, so the front half needs the sign turned: it keeps the points
        // where `across` is positive, which lie lower because y grows downwards.
        const float half = front ? -across : across;
        return shape::intersect(shape::unite(outer, inner), half);
    };
    canvas.fill(area, colourOf(band::gold), [=](float x, float y) { return ring(x, y, false); });

    const struct {
        int colour;
        float offset, radius;
    } shades[] = {{band::darkBrown, 0, radius},
                  {band::red, 0.16f, 0.88f * radius},
                  {band::orange, 0.34f, 0.66f * radius},
                  {band::skin, 0.5f, 0.34f * radius}};
    // Each later disc is smaller and sits further up and left; at radius 42 the last has radius 14
    // and is 21 pixels off each way. The shifted discs would poke out past the globe, hence the
    // intersection.
    for (const auto& shade : shades) {
        const float sx = cx - shade.offset * radius, sy = cy - shade.offset * radius;
        canvas.fill(area, colourOf(shade.colour), [=](float x, float y) {
            return shape::intersect(shape::circle(x, y, cx, cy, radius),
                                    shape::circle(x, y, sx, sy, shade.radius));
        });
    }
    canvas.fill(area, colourOf(band::gold), [=](float x, float y) { return ring(x, y, true); });
}
