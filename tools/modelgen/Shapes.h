#pragma once

#include <functional>
#include <vector>

#include "Mesh.h"

namespace modelgen {

// Axis-aligned box between two corners.
Mesh block(Vec3 lo, Vec3 hi, int band);
// Box of the given size standing on y = 0, centred on x and z.
Mesh box(float sx, float sy, float sz, int band);
// Box standing on y = 0 with its edges cut off by `bevel`.
Mesh roundedBox(float sx, float sy, float sz, float bevel, int band);
// Frustum along +y from radius r0 at y = 0 to r1 at y = h; r1 = 0 makes a cone.
Mesh frustum(float r0, float r1, float h, int segments, int band);
inline Mesh cylinder(float r, float h, int segments, int band)
{
    return frustum(r, r, h, segments, band);
}
inline Mesh cone(float r, float h, int segments, int band)
{
    return frustum(r, 0, h, segments, band);
}
// Ring in the xz plane around the y axis.
Mesh torus(float ringRadius, float tubeRadius, int segments, int sides, int band);
// Ramp standing on y = 0: full height at z = -sz/2, zero at z = +sz/2.
Mesh wedge(float sx, float sy, float sz, int band);

// Sphere around the origin made from a subdivided icosahedron. `radiusAt` gives
// the radius for a unit direction (terrain), `bandAt` the colour of a face from
// the unit direction of its centre.
using RadiusFunction = std::function<float(Vec3)>;
using BandFunction = std::function<int(Vec3)>;
Mesh icosphere(int subdivisions, const RadiusFunction& radiusAt, const BandFunction& bandAt);
Mesh ball(float radius, int subdivisions, int band);

// Smooth deterministic bumps on the unit sphere, roughly in [-1, 1].
float sphereNoise(Vec3 direction, int seed);

// Tube through closed cross-sections of equal point count, capped at both ends.
// Each section must be convex; faces are turned outwards from the section centres.
using Ring = std::vector<Vec3>;
Mesh loft(const std::vector<Ring>& rings, int band);
Ring ellipse(Vec3 centre, Vec3 axisA, Vec3 axisB, int points);

}  // namespace modelgen
