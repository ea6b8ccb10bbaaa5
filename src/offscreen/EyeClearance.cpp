/*
 * Finds the triangle nearest to the eye and the first object whose solid encloses it. For each
 * object a cheap distance to its widened bounding box decides whether its triangles are worth
 * visiting at all. Nearness comes from the closest point on each triangle, enclosure from rays
 * cast out of the eye. Everything is compared in world space, so vertices and box corners go
 * through the model's transform first.
 */
#include "offscreen/EyeClearance.h"

#include <raymath.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

struct Triangle {
    Vector3 a, b, c;
};

template <typename Visit>
void forEachTriangle(const Model& model, Visit visit)
{
    for (int m = 0; m < model.meshCount; ++m) {
        const Mesh& mesh = model.meshes[m];
        // A skinned mesh shows its posed vertices.
        const float* vertices = mesh.animVertices != nullptr ? mesh.animVertices : mesh.vertices;
        if (vertices == nullptr) continue;
        // Finds corner k of triangle t, through the index buffer if there is one and otherwise by
        // counting vertices in order. Without indices, triangle 2 and corner 1 give vertex 7,
        // whose coordinates are floats 21 to 23.
        const auto corner = [&](int t, int k) {
            const int v = mesh.indices != nullptr ? mesh.indices[3 * t + k] : 3 * t + k;
            return Vector3Transform(Vector3{vertices[3 * v], vertices[3 * v + 1], vertices[3 * v + 2]},
                                    model.transform);
        };
        for (int t = 0; t < mesh.triangleCount; ++t)
            visit(Triangle{corner(t, 0), corner(t, 1), corner(t, 2)});
    }
}

// Closest point on a triangle, after Ericson's Real-Time Collision Detection.
Vector3 closestPoint(Vector3 p, const Triangle& t)
{
    // Rules out the corners and edges one after another and falls through to the face. The values
    // d1 to d6 are dot products of the two edges from corner a with the vectors from each corner
    // to p, and later tests reuse them.
    const Vector3 ab = Vector3Subtract(t.b, t.a), ac = Vector3Subtract(t.c, t.a),
                  ap = Vector3Subtract(p, t.a);
    const float d1 = Vector3DotProduct(ab, ap), d2 = Vector3DotProduct(ac, ap);
    if (d1 <= 0 && d2 <= 0) return t.a;
    const Vector3 bp = Vector3Subtract(p, t.b);
    const float d3 = Vector3DotProduct(ab, bp), d4 = Vector3DotProduct(ac, bp);
    if (d3 >= 0 && d4 <= d3) return t.b;
    // The products vc, vb and va are the unscaled weights of corners c, b and a. A weight of zero
    // or less puts p's projection on or beyond the opposite edge. With a at the origin, b at
    // (4,0,0), c at (0,4,0) and p at (1,-2,0), d1 is 4, d3 is -12 and vc is -128, so the result
    // lies 4/16 along ab, at (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return Vector3Add(t.a, Vector3Scale(ab, d1 / (d1 - d3)));
    const Vector3 cp = Vector3Subtract(p, t.c);
    const float d5 = Vector3DotProduct(ab, cp), d6 = Vector3DotProduct(ac, cp);
    if (d6 >= 0 && d5 <= d6) return t.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return Vector3Add(t.a, Vector3Scale(ac, d2 / (d2 - d6)));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return Vector3Add(t.b, Vector3Scale(Vector3Subtract(t.c, t.b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    // Here the projection falls inside the face. Dividing by the sum makes the weights add up to
    // 1, and a's own weight is implied by starting from a.
    const float denominator = 1.0f / (va + vb + vc);
    return Vector3Add(t.a,
                      Vector3Add(Vector3Scale(ab, vb * denominator), Vector3Scale(ac, vc * denominator)));
}

// Directions spread over the sphere: the axes and the cube's diagonals.
const std::array<Vector3, 14> probeDirections = [] {
    std::array<Vector3, 14> directions{};
    int i = 0;
    for (float s : {-1.0f, 1.0f}) {
        directions[i++] = {s, 0, 0};
        directions[i++] = {0, s, 0};
        directions[i++] = {0, 0, s};
    }
    // Scales the diagonals to unit length, like the axes.
    const float d = 1.0f / std::sqrt(3.0f);
    for (float x : {-d, d})
        for (float y : {-d, d})
            for (float z : {-d, d}) directions[i++] = {x, y, z};
    return directions;
}();

// Seen from inside a closed solid, the first surface along a ray is the back
// of a face. Most rays leaving the eye agreeing on that means it is inside;
// a lone flat panel seen from behind cannot sway most of them.
bool encloses(const Model& model, Vector3 eye)
{
    int backFacing = 0;
    for (const Vector3& direction : probeDirections) {
        const Ray ray{eye, direction};
        RayCollision first{};
        // Starting at the largest float lets any real hit replace it, while a ray that misses
        // everything keeps hit false and casts no vote.
        first.distance = std::numeric_limits<float>::max();
        forEachTriangle(model, [&](const Triangle& t) {
            const RayCollision hit = GetRayCollisionTriangle(ray, t.a, t.b, t.c);
            if (hit.hit && hit.distance < first.distance) first = hit;
        });
        // The normal follows the triangle's winding, whichever side the ray strikes. A positive
        // dot product therefore means the ray meets the face from behind.
        if (first.hit && Vector3DotProduct(first.normal, direction) > 0) ++backFacing;
    }
    // At least 8 of the 14 rays must agree; a tie of 7 counts as outside.
    return backFacing * 2 > static_cast<int>(probeDirections.size());
}

// The object's bounding box in the world, from its meshes' rest pose.
BoundingBox worldBox(const Model& model)
{
    // The bounds start inverted so that the first box replaces them.
    Vector3 localLow{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max()};
    Vector3 localHigh = Vector3Negate(localLow);
    for (int m = 0; m < model.meshCount; ++m) {
        const BoundingBox box = GetMeshBoundingBox(model.meshes[m]);
        localLow = Vector3Min(localLow, box.min);
        localHigh = Vector3Max(localHigh, box.max);
    }
    Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 high = Vector3Negate(low);
    // The bits of the counter pick low or high per axis: 5 takes high x, low y and high z. All
    // eight corners are needed because a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p = Vector3Transform(Vector3{corner & 1 ? localHigh.x : localLow.x,
                                                   corner & 2 ? localHigh.y : localLow.y,
                                                   corner & 4 ? localHigh.z : localLow.z},
                                           model.transform);
        low = Vector3Min(low, p);
        high = Vector3Max(high, p);
    }
    return {low, high};
}

// Distance from the eye to the object's bounding box, widened for poses that
// reach past the rest pose: no triangle is nearer.
float boxDistance(const BoundingBox& box, Vector3 eye)
{
    // In world units, since the box is already transformed. An eye at x = 5 beside a box ending at
    // x = 1 is clamped to 3, a distance of 2; an eye within the widened box gives exactly 0.
    constexpr float poseMargin = 2.0f;
    const Vector3 margin{poseMargin, poseMargin, poseMargin};
    return Vector3Distance(eye,
                           Vector3Clamp(eye, Vector3Subtract(box.min, margin), Vector3Add(box.max, margin)));
}

}  // namespace

EyeClearance eyeClearance(const std::vector<SceneObject>& objects, Vector3 eye)
{
    EyeClearance clearance;
    // With no triangles to visit, nearest keeps this huge value and nearestObject stays -1.
    clearance.nearest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Model& model = objects[i].model();
        const BoundingBox box = worldBox(model);
        const float toBox = boxDistance(box, eye);
        // The box distance is a lower bound, so an object whose box is 3 away cannot beat a
        // triangle found at 1.5 and is skipped.
        if (toBox < clearance.nearest) {
            forEachTriangle(model, [&](const Triangle& t) {
                const double distance = Vector3Distance(eye, closestPoint(eye, t));
                if (distance < clearance.nearest) {
                    clearance.nearest = distance;
                    clearance.nearestObject = static_cast<int>(i);
                    clearance.nearestSize = Vector3Distance(box.min, box.max);
                }
            });
        }
        // The rays are costly, so they are cast only when the eye lies in the widened box and no
        // earlier object encloses it. The lowest index wins.
        if (toBox == 0.0f && clearance.insideObject < 0 && encloses(model, eye))
            clearance.insideObject = static_cast<int>(i);
    }
    return clearance;
}
