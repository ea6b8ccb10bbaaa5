/*
 * Builds and edits triangle lists in place; the corner order alone tells front from back, so
 * swapping two corners is how a face gets turned.
 */
#include "Mesh.h"

#include <utility>

namespace modelgen {

void Mesh::add(Vec3 a, Vec3 b, Vec3 c, int band)
{
    triangles.push_back({{a, b, c}, band, 0});
}

void Mesh::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int band)
{
    // Splits along the a-c diagonal; both halves keep the quad's winding.
    add(a, b, c, band);
    add(a, c, d, band);
}

void Mesh::append(const Mesh& other)
{
    triangles.insert(triangles.end(), other.triangles.begin(), other.triangles.end());
}

Mesh& Mesh::transform(const Transform& t)
{
    // A mirror such as scale(-1, 1, 1) has determinant -1 and reverses the winding, so two corners
    // are swapped back.
    bool mirrors = t.determinant() < 0;
    for (auto& tri : triangles) {
        for (auto& p : tri.p) p = t.apply(p);
        if (mirrors) std::swap(tri.p[1], tri.p[2]);
    }
    return *this;
}

Mesh& Mesh::recolour(int band)
{
    for (auto& tri : triangles) tri.band = band;
    return *this;
}

Mesh& Mesh::bindTo(std::uint8_t joint)
{
    for (auto& tri : triangles) tri.joint = joint;
    return *this;
}

Mesh& Mesh::orientAwayFrom(Vec3 centre)
{
    for (auto& tri : triangles)
        if (dot(cross(tri.p[1] - tri.p[0], tri.p[2] - tri.p[0]), tri.centre() - centre) < 0)
            std::swap(tri.p[1], tri.p[2]);
    return *this;
}

void Mesh::flip()
{
    for (auto& tri : triangles) std::swap(tri.p[1], tri.p[2]);
}

}  // namespace modelgen
