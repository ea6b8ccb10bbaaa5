#pragma once

#include <algorithm>
#include <cmath>

// Signed distances in pixels (negative inside) for Canvas::fill, and the
// set operations that combine them.
namespace shape {

inline float circle(float x, float y, float cx, float cy, float radius)
{
    return std::hypot(x - cx, y - cy) - radius;
}

// Axis-aligned box of half extents (hw, hh) around (cx, cy) with rounded corners.
inline float roundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius)
{
    const float qx = std::abs(x - cx) - hw + radius;
    const float qy = std::abs(y - cy) - hh + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A stroke of the given half width from (ax, ay) to (bx, by), round caps.
inline float segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth)
{
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// Ellipse with radii (rx, ry) turned by angle radians; a first-order distance,
// exact enough for a one-pixel edge.
inline float ellipse(float x, float y, float cx, float cy, float rx, float ry, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float u = (x - cx) * c + (y - cy) * s;
    const float v = -(x - cx) * s + (y - cy) * c;
    const float f = (u * u) / (rx * rx) + (v * v) / (ry * ry) - 1.0f;
    const float gu = 2.0f * u / (rx * rx), gv = 2.0f * v / (ry * ry);
    return f / std::max(std::hypot(gu, gv), 1e-6f);
}

inline float edge(float x, float y, float ax, float ay, float bx, float by)
{
    return ((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / std::hypot(bx - ax, by - ay);
}

// Triangle through three corners given in either winding.
inline float triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy)
{
    const float winding = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1.0f : -1.0f;
    return std::max({winding * edge(x, y, ax, ay, bx, by), winding * edge(x, y, bx, by, cx, cy),
                     winding * edge(x, y, cx, cy, ax, ay)});
}

inline float unite(float a, float b)
{
    return std::min(a, b);
}
inline float intersect(float a, float b)
{
    return std::max(a, b);
}
inline float subtract(float a, float b)
{
    return std::max(a, -b);
}
inline float outline(float d, float halfWidth)
{
    return std::abs(d) - halfWidth;
}

}  // namespace shape
