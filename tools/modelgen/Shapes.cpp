/*
 * Generates basic solids as triangle meshes with a colour band on each triangle. The generators
 * lay down faces and then call orientAwayFrom with a point inside the shape to turn them outward.
 * One inner point can't serve a ring or a bent tube, so torus and loft orient their pieces
 * separately before joining them. icosphere takes its radius and colours as functions, which lets
 * it make plain balls as well as terrain.
 */
#include "Shapes.h"

#include <cmath>
#include <map>
#include <utility>

namespace modelgen {

Mesh block(Vec3 lo, Vec3 hi, int band)
{
    Vec3 c[8];
    // The bits of i pick the high or low side for x, y and z: corner 5 is 1 + 4, so high x, low y,
    // high z.
    for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    Mesh m;
    m.addQuad(c[0], c[2], c[3], c[1], band);  // -z
    m.addQuad(c[4], c[5], c[7], c[6], band);  // +z
    m.addQuad(c[0], c[4], c[6], c[2], band);  // -x
    m.addQuad(c[1], c[3], c[7], c[5], band);  // +x
    m.addQuad(c[0], c[1], c[5], c[4], band);  // -y
    m.addQuad(c[2], c[6], c[7], c[3], band);  // +y
    return m.orientAwayFrom((lo + hi) * 0.5f);
}

Mesh box(float sx, float sy, float sz, int band)
{
    return block({-sx / 2, 0, -sz / 2}, {sx / 2, sy, sz / 2}, band);
}

Mesh roundedBox(float sx, float sy, float sz, float bevel, int band)
{
    // The bevel has to stay below half the shortest side. A side of 0.4 with a bevel of 0.15
    // leaves 0.05 here, so a flat strip of 0.1.
    Vec3 half{sx / 2 - bevel, sy / 2 - bevel, sz / 2 - bevel};
    // Each corner contributes three points, pushed out along one axis each.
    auto point = [&](int corner, int axis) {
        Vec3 s{(corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f};
        Vec3 p{s.x * half.x, s.y * half.y, s.z * half.z};
        if (axis == 0) p.x += s.x * bevel;
        if (axis == 1) p.y += s.y * bevel;
        if (axis == 2) p.z += s.z * bevel;
        return p;
    };
    Mesh m;
    for (int axis = 0; axis < 3; ++axis) {
        int a = (axis + 1) % 3, b = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            // Packs a corner number with one bit per axis, as point reads it. For axis 1 and side
            // 1, a is 2 and b is 0, so corner(1, 0) is 2 + 4 = 6.
            auto corner = [&](int ia, int ib) { return (side << axis) | (ia << a) | (ib << b); };
            m.addQuad(point(corner(0, 0), axis), point(corner(1, 0), axis), point(corner(1, 1), axis),
                      point(corner(0, 1), axis), band);
        }
        // Bevels along the edges parallel to `axis`.
        for (int ia = 0; ia < 2; ++ia)
            for (int ib = 0; ib < 2; ++ib) {
                // c0 and c1 are the two ends of one edge. The strip joins their points pushed
                // along a with those pushed along b, closing the gap between two flat faces.
                int c0 = (ia << a) | (ib << b), c1 = c0 | (1 << axis);
                m.addQuad(point(c0, a), point(c1, a), point(c1, b), point(c0, b), band);
            }
    }
    // The three points of each corner leave a small triangular hole, filled here.
    for (int corner = 0; corner < 8; ++corner)
        m.add(point(corner, 0), point(corner, 1), point(corner, 2), band);
    // The box is still centred on the origin at this point, so it has to be oriented before it is
    // lifted to stand on y = 0.
    m.orientAwayFrom({});
    return m.transform(translate(0, sy / 2, 0));
}

Mesh frustum(float r0, float r1, float h, int segments, int band)
{
    Mesh m;
    Vec3 bottom{0, 0, 0}, top{0, h, 0};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * pi * i / segments, a1 = 2 * pi * (i + 1) / segments;
        Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
        Vec3 b0 = d0 * r0, b1 = d1 * r0, t0 = top + d0 * r1, t1 = top + d1 * r1;
        m.add(bottom, b1, b0, band);
        // With a top radius of zero the shape is a cone: a cap would have no area and each side
        // quad would shrink to a triangle.
        if (r1 > 0) {
            m.add(top, t0, t1, band);
            m.addQuad(b0, b1, t1, t0, band);
        } else {
            m.add(b0, b1, top, band);
        }
    }
    return m.orientAwayFrom({0, h / 2, 0});
}

Mesh torus(float ringRadius, float tubeRadius, int segments, int sides, int band)
{
    Mesh m;
    // Gives a point on the tube's surface, and on request the middle of the tube at that angle.
    auto at = [&](int i, int j, Vec3* centre) {
        float a = 2 * pi * i / segments, b = 2 * pi * j / sides;
        Vec3 out{std::cos(a), 0, std::sin(a)};
        if (centre) *centre = out * ringRadius;
        return out * (ringRadius + tubeRadius * std::cos(b)) + Vec3{0, tubeRadius * std::sin(b), 0};
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            Vec3 c0, c1;
            Mesh quad;
            quad.addQuad(at(i, j, &c0), at(i + 1, j, &c1), at(i + 1, j + 1, nullptr), at(i, j + 1, nullptr),
                         band);
            // Faces on the inner side of the ring look towards its middle, so each quad is turned
            // away from the tube's own centre line instead.
            quad.orientAwayFrom((c0 + c1) * 0.5f);
            m.append(quad);
        }
    return m;
}

Mesh wedge(float sx, float sy, float sz, int band)
{
    float x = sx / 2, z = sz / 2;
    Vec3 a{-x, 0, -z}, b{x, 0, -z}, c{x, 0, z}, d{-x, 0, z}, e{-x, sy, -z}, f{x, sy, -z};
    Mesh m;
    m.addQuad(a, b, c, d, band);
    m.addQuad(a, e, f, b, band);
    m.addQuad(e, d, c, f, band);
    m.add(a, d, e, band);
    m.add(b, f, c, band);
    // This is the centroid of the triangular cross-section, which is inside the wedge; half the
    // height and depth would lie on the slope itself.
    return m.orientAwayFrom({0, sy / 3, -z / 3});
}

Mesh icosphere(int subdivisions, const RadiusFunction& radiusAt, const BandFunction& bandAt)
{
    // The golden ratio places the twelve corners of a regular icosahedron.
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::vector<Vec3> points{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : points) p = normalize(p);
    std::vector<std::array<int, 3>> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                          {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                          {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                          {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // Each round splits a face into four: 20 faces become 80, then 320.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<int, int>, int> middles;
        auto middle = [&](int a, int b) {
            // Neighbouring faces run along their shared edge in opposite directions. Sorting the
            // two indices gives them the same key, so they share one midpoint.
            auto key = std::minmax(a, b);
            auto found = middles.find(key);
            if (found != middles.end()) return found->second;
            // The midpoint of an edge lies inside the sphere, and normalising pushes it back out
            // to the surface.
            points.push_back(normalize(points[a] + points[b]));
            middles[key] = int(points.size()) - 1;
            return int(points.size()) - 1;
        };
        std::vector<std::array<int, 3>> next;
        for (auto [a, b, c] : faces) {
            int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
            next.push_back({a, ab, ca});
            next.push_back({b, bc, ab});
            next.push_back({c, ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    std::vector<Vec3> placed;
    // The radius is asked for once per point, so faces that share a corner meet without cracks.
    // The unit points are kept because the colours below need directions.
    for (auto& p : points) placed.push_back(p * radiusAt(p));
    Mesh m;
    for (auto [a, b, c] : faces) {
        Vec3 centre = normalize(points[a] + points[b] + points[c]);
        m.add(placed[a], placed[b], placed[c], bandAt(centre));
    }
    // Turning faces away from the origin relies on radiusAt giving positive values.
    return m.orientAwayFrom({});
}

Mesh ball(float radius, int subdivisions, int band)
{
    return icosphere(
        subdivisions, [radius](Vec3) { return radius; }, [band](Vec3) { return band; });
}

float sphereNoise(Vec3 d, int seed)
{
    float s = float(seed) * 1.7f;
    // The weights add up to 1, which keeps the result within -1 and 1. The seed shifts the phase
    // of each wave, and the unequal factors keep the pattern from repeating visibly.
    return 0.5f * std::sin(3.1f * d.x + 1.3f * d.y + s) * std::cos(2.7f * d.z - 0.8f * d.x + 0.5f * s) +
           0.3f * std::sin(5.3f * d.y + 4.1f * d.z + 2.0f * s) +
           0.2f * std::sin(7.7f * d.x - 6.1f * d.z + 3.0f * s);
}

// Joins consecutive rings with quads and closes both ends. It needs at least two rings, and the
// rings must have the same number of points, since point i of one is joined to point i of the
// next.
Mesh loft(const std::vector<Ring>& rings, int band)
{
    auto centreOf = [](const Ring& ring) {
        Vec3 sum;
        for (auto& p : ring) sum = sum + p;
        return sum * (1.0f / float(ring.size()));
    };
    Mesh m;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const Ring &a = rings[r], &b = rings[r + 1];
        Mesh band_;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Wraps round to the first point to close the ring.
            std::size_t j = (i + 1) % a.size();
            band_.addQuad(a[i], a[j], b[j], b[i], band);
        }
        band_.orientAwayFrom((centreOf(a) + centreOf(b)) * 0.5f);
        m.append(band_);
    }
    for (int end = 0; end < 2; ++end) {
        const Ring& ring = end ? rings.back() : rings.front();
        // The centre of the neighbouring ring lies on the inner side of the cap, so turning away
        // from it makes the cap face outward.
        Vec3 inner = centreOf(end ? rings[rings.size() - 2] : rings[1]);
        Vec3 c = centreOf(ring);
        Mesh cap;
        for (std::size_t i = 0; i < ring.size(); ++i) cap.add(c, ring[i], ring[(i + 1) % ring.size()], band);
        cap.orientAwayFrom(inner);
        m.append(cap);
    }
    return m;
}

Ring ellipse(Vec3 centre, Vec3 axisA, Vec3 axisB, int points)
{
    Ring ring;
    for (int i = 0; i < points; ++i) {
        // Starts at the tip of axisA and stops one step short of a full turn, so the first point
        // is not repeated; loft closes the ring itself.
        float a = 2 * pi * i / points;
        ring.push_back(centre + axisA * std::cos(a) + axisB * std::sin(a));
    }
    return ring;
}

}  // namespace modelgen
