#pragma once

#include <cstdint>
#include <vector>

#include "Math.h"
#include "palette/Palette.h"

namespace modelgen {

// One flat-shaded triangle: counter-clockwise seen from the front, coloured by
// one palette band and moved by one joint (0 when the mesh is not skinned).
struct Triangle {
    Vec3 p[3];
    int band = 0;
    std::uint8_t joint = 0;

    Vec3 normal() const { return normalize(cross(p[1] - p[0], p[2] - p[0])); }
    Vec3 centre() const { return (p[0] + p[1] + p[2]) * (1.0f / 3); }
};

// A bag of triangles in model coordinates. Everything is authored in place, so
// the file needs no node transforms.
class Mesh {
public:
    std::vector<Triangle> triangles;

    void add(Vec3 a, Vec3 b, Vec3 c, int band);
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int band);
    void append(const Mesh& other);

    Mesh& transform(const Transform& t);
    Mesh& recolour(int band);
    Mesh& bindTo(std::uint8_t joint);
    // Turns every triangle so that it faces away from `centre`: exact for convex shapes.
    Mesh& orientAwayFrom(Vec3 centre);
    void flip();

    Mesh transformed(const Transform& t) const
    {
        Mesh copy = *this;
        copy.transform(t);
        return copy;
    }
    std::size_t size() const { return triangles.size(); }
};

namespace band = palette::band;

// Texture coordinate of a palette band: the middle of its texels.
constexpr float bandU(int band)
{
    return (float(palette::texelsPerBand) * band + 4.5f) / float(palette::stripWidth);
}
constexpr float bandV = 0.5f;

}  // namespace modelgen
