/*
 * Reads the triangles of every catalogue model and searches them for two visual faults, turning
 * each find into a test failure. One search groups faces by direction and plane, clips overlapping
 * pairs against each other and casts a ray to drop those hidden inside a solid. The other joins
 * triangles into pieces by shared corners, picks out the ball-shaped pieces as grounds, and
 * measures how far the remaining pieces reach above and below them. Both rest on corner order,
 * which decides where a normal points. Small hand-made shapes at the end check the searches
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "Glb.h"
#include "ModelFacts.h"
#include "palette/Palette.h"

// Faults a model's triangles can have that only show once drawn: two faces
// in one plane fighting for the same depth, and props sunk so deep into
// their planet that only specks of them break its surface.
namespace {

struct Vec {
    double x, y, z;
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec operator+(const Vec& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec operator*(double s) const { return {x * s, y * s, z * s}; }
};
double dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments matters: swapping them flips the result, and with it every facing
// test built on it.
Vec cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const Vec& a)
{
    return std::sqrt(dot(a, a));
}

// The order of the corners gives the face its front: counterclockwise as seen from the side the
// normal points to.
struct Triangle {
    std::array<Vec, 3> p;
    std::string part;
    // The palette column the face takes its colour from. Hand-made triangles may leave it out and
    // get 0.
    int band = 0;
    Vec normal() const
    {
        // A triangle without area has a zero cross product, and the division then gives no usable
        // direction. Callers must therefore rule such faces out first, as depthFights does by area
        // and firstHit by its determinant.
        Vec n = cross(p[1] - p[0], p[2] - p[0]);
        return n * (1 / length(n));
    }
    double area() const { return length(cross(p[1] - p[0], p[2] - p[0])) / 2; }
};

// Every triangle of every primitive, where the file puts it (the models
// carry no node transforms).
std::vector<Triangle> trianglesOf(const std::string& file)
{
    Glb glb(std::string(ORV_ASSET_DIR) + "/" + file);
    std::vector<Triangle> all;
    for (const auto& mesh : glb.gltf["meshes"])
        for (const auto& primitive : mesh["primitives"]) {
            // The attribute values in the JSON are accessor numbers, which read turns into flat
            // arrays: three floats for each position, two for each texture coordinate.
            const std::vector<float> xyz = glb.read<float>(primitive["attributes"]["POSITION"]);
            const std::vector<float> uv = glb.read<float>(primitive["attributes"]["TEXCOORD_0"]);
            // The reader does not check the stored component type, so the models' indices have to
            // be 16 bits wide.
            const std::vector<std::uint16_t> indices = glb.read<std::uint16_t>(primitive["indices"]);
            auto at = [&](std::uint16_t i) { return Vec{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]}; };
            // Stops before an incomplete last triple. The first corner's horizontal texture
            // coordinate decides the band for the whole triangle: with 8 bands, 0.3 would give
            // int(2.4), band 2.
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
                all.push_back({{at(indices[t]), at(indices[t + 1]), at(indices[t + 2])},
                               mesh.value("name", std::string()),
                               int(uv[2 * indices[t]] * palette::bandCount)});
        }
    return all;
}

using Point = std::array<double, 2>;

double signedArea(const std::vector<Point>& poly)
{
    // The shoelace sum is positive for counterclockwise corners and negative for clockwise ones:
    // (0,0), (4,0), (0,4) sum to 16 and give 8. An empty polygon gives 0, as the loop and its
    // modulo never run.
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        twice += a[0] * b[1] - a[1] * b[0];
    }
    return twice / 2;
}

// The polygon two convex polygons share, by clipping one against the other's edges.
std::vector<Point> overlap(std::vector<Point> subject, const std::vector<Point>& clip)
{
    // Flattening a face can mirror its winding, so the clip polygon may arrive in either order.
    // This sign makes the inner side count as positive in both cases.
    const double turn = signedArea(clip) > 0 ? 1 : -1;
    // Each edge cuts away what lies outside it and hands the rest to the next edge. Once nothing
    // is left there is no overlap, and the remaining edges are skipped.
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const Point a = clip[e], b = clip[(e + 1) % clip.size()];
        // Points exactly on the edge line count as outside, so polygons that merely touch along an
        // edge do not keep a shared area.
        auto inside = [&](const Point& p) {
            return turn * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) > 0;
        };
        // Called only when one end is inside and the other is not, so dp and dq differ and the
        // division holds. The turn sign would cancel out in the ratio. With dp 3 and dq -1, t is
        // 0.75, three quarters of the way from p to q.
        auto crossing = [&](const Point& p, const Point& q) {
            const double dp = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
            const double dq = (b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0]);
            const double t = dp / (dp - dq);
            return Point{p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])};
        };
        std::vector<Point> out;
        // Walks the sides p to q and emits q when it is inside, plus the crossing wherever a side
        // passes through the edge line. This keeps the corners in order for the next edge.
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const Point& p = subject[i];
            const Point& q = subject[(i + 1) % subject.size()];
            if (inside(q)) {
                if (!inside(p)) out.push_back(crossing(p, q));
                out.push_back(q);
            } else if (inside(p)) {
                out.push_back(crossing(p, q));
            }
        }
        subject = out;
    }
    return subject;
}

// Where a ray from `from` along `direction` first meets a face: its distance
// and the face, or no face.
std::pair<double, const Triangle*> firstHit(const std::vector<Triangle>& triangles, const Vec& from,
                                            const Vec& direction)
{
    // The face pointer refers into the caller's vector and is valid only as long as that vector is
    // unchanged. The distance is in model units only if the direction has length 1.
    std::pair<double, const Triangle*> nearest{1e30, nullptr};
    for (const Triangle& f : triangles) {
        const Vec e1 = f.p[1] - f.p[0], e2 = f.p[2] - f.p[0];
        const Vec h = cross(direction, e2);
        const double det = dot(e1, h);
        // A determinant near zero means the ray runs parallel to the face or the face has no area.
        // Its sign is not tested, so faces are met from behind as well as from the front, which
        // buried depends on.
        if (std::fabs(det) < 1e-12) continue;
        const Vec s = from - f.p[0];
        // u and v are the hit's weights along the two edges from the first corner. The hit is
        // inside the triangle when neither is negative and their sum is at most 1.
        const double u = dot(s, h) / det;
        if (u < 0 || u > 1) continue;
        const Vec q = cross(s, e1);
        const double v = dot(direction, q) / det;
        if (v < 0 || u + v > 1) continue;
        const double t = dot(e2, q) / det;
        // Hits behind the starting point have a negative t and are passed over.
        if (t > 0 && t < nearest.first) nearest = {t, &f};
    }
    return nearest;
}

// A face is buried where what lies in front of it is the inside of a solid:
// the first face its normal meets turns its back to it.
bool buried(const std::vector<Triangle>& triangles, const Vec& at, const Vec& normal)
{
    // Starting slightly off the plane keeps the ray from meeting the face the point lies on.
    const auto [distance, face] = firstHit(triangles, at + normal * 1e-3, normal);
    // A ray leaving a solid meets its wall from within, so the wall's outward normal agrees with
    // the ray and the product is positive. A ray that meets nothing, or the front of another
    // object, leaves the point visible.
    return face && dot(face->normal(), normal) > 0;
}

// Two faces of different colours facing the same way in one plane whose
// insides overlap where nothing buries them: the depth test picks between
// them pixel by pixel, differently every frame.
struct DepthFight {
    std::string partA, partB;
    Vec at;
    // Area of the shared patch, not of either face.
    double area;
};

// Narrows the pairs down in steps: same direction, nearly the same distance from the origin,
// different band, real overlap, and last the ray test, which walks over all triangles and is the
// costliest.
std::vector<DepthFight> depthFights(const std::vector<Triangle>& triangles)
{
    constexpr double samePlane = 0.002;  // model units
    // Faces grouped by their rounded normal, then sorted by their distance from the origin.
    std::map<std::array<long, 3>, std::vector<std::pair<double, std::size_t>>> byNormal;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // Slivers without area have no reliable normal and cover nothing that could flicker.
        if (triangles[i].area() < 1e-9) continue;
        const Vec n = triangles[i].normal();
        // Rounding puts nearly equal normals under one key. Opposite ones stay apart, (0,0,1)
        // under (0,0,500) and (0,0,-1) under (0,0,-500), so faces turned back to back are not
        // compared.
        byNormal[{std::lround(n.x * 500), std::lround(n.y * 500), std::lround(n.z * 500)}].push_back(
            {dot(n, triangles[i].p[0]), i});
    }
    std::vector<DepthFight> fights;
    for (auto& [key, faces] : byNormal) {
        // With the distances in rising order, the inner loop can stop at the first face too far
        // away, since all later ones are farther still.
        std::sort(faces.begin(), faces.end());
        for (std::size_t a = 0; a < faces.size(); ++a)
            for (std::size_t b = a + 1; b < faces.size() && faces[b].first - faces[a].first < samePlane;
                 ++b) {
                const Triangle& s = triangles[faces[a].second];
                const Triangle& t = triangles[faces[b].second];
                // Faces of one band take the same colour, so it does not show which of them wins.
                if (s.band == t.band) continue;
                // Onto the plane's two axes farthest from its normal.
                const Vec n = s.normal();
                // Dropping the largest component keeps the flattened triangles from collapsing
                // into a line and keeps the later division by that component well away from zero.
                // A normal of (0.6, 0, 0.8) drops z.
                const int drop = std::fabs(n.x) > std::fabs(n.y) ? (std::fabs(n.x) > std::fabs(n.z) ? 0 : 2)
                                                                 : (std::fabs(n.y) > std::fabs(n.z) ? 1 : 2);
                auto flat = [drop](const Vec& v) {
                    return drop == 0 ? Point{v.y, v.z} : drop == 1 ? Point{v.x, v.z} : Point{v.x, v.y};
                };
                const std::vector<Point> shared = overlap({flat(s.p[0]), flat(s.p[1]), flat(s.p[2])},
                                                          {flat(t.p[0]), flat(t.p[1]), flat(t.p[2])});
                // Fewer than three corners enclose nothing, and tiny areas come from rounding
                // along shared edges. The area is measured after flattening.
                if (shared.size() < 3 || std::fabs(signedArea(shared)) < 1e-4) continue;
                // Back onto the plane at the shared patch's middle.
                Point middle{0, 0};
                // The shared polygon is convex, so the mean of its corners lies within it.
                for (const Point& q : shared) middle = {middle[0] + q[0], middle[1] + q[1]};
                middle = {middle[0] / double(shared.size()), middle[1] / double(shared.size())};
                const double depth = faces[a].first;
                Vec at = drop == 0   ? Vec{0, middle[0], middle[1]}
                         : drop == 1 ? Vec{middle[0], 0, middle[1]}
                                     : Vec{middle[0], middle[1], 0};
                // Solves the plane equation for the dropped coordinate. With normal (0.6, 0, 0.8),
                // depth 4 and middle (2, 1), the known part is 1.2, so z is 2.8 / 0.8 = 3.5.
                const double missing = (depth - dot(n, at)) / (drop == 0 ? n.x : drop == 1 ? n.y : n.z);
                (drop == 0 ? at.x : drop == 1 ? at.y : at.z) = missing;
                if (!buried(triangles, at, n))
                    fights.push_back({s.part, t.part, at, std::fabs(signedArea(shared))});
            }
    }
    return fights;
}

// Triangles joined by shared corners, as index lists.
std::vector<std::vector<std::size_t>> connectedPieces(const std::vector<Triangle>& triangles)
{
    // A union-find forest: each triangle starts as its own root, and sharing a corner links two
    // roots.
    std::vector<std::size_t> parent(triangles.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Shortens the chain while climbing it, so repeated lookups stay quick.
    auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    std::map<std::tuple<long, long, long>, std::size_t> cornerOwner;
    for (std::size_t i = 0; i < triangles.size(); ++i)
        for (const Vec& v : triangles[i].p) {
            // Faces can store their own copies of a common corner, so corners are matched by
            // position rounded to 1e-4. For instance, 1.00002 and 1.00004 both become 10000.
            const auto key =
                std::tuple{std::lround(v.x * 1e4), std::lround(v.y * 1e4), std::lround(v.z * 1e4)};
            // The first triangle to reach a corner stays its owner, and later ones are linked to
            // that owner's root.
            auto [it, fresh] = cornerOwner.try_emplace(key, i);
            if (!fresh) parent[root(i)] = root(it->second);
        }
    std::map<std::size_t, std::vector<std::size_t>> pieces;
    // Indices are added in rising order, so a piece's front is its lowest triangle. groundsOf
    // keeps this order, and sunkProps uses the front to recognise a ground's own piece.
    for (std::size_t i = 0; i < triangles.size(); ++i) pieces[root(i)].push_back(i);
    std::vector<std::vector<std::size_t>> out;
    for (auto& [r, members] : pieces) out.push_back(std::move(members));
    return out;
}

// A planet's ground: a closed ball of many faces around a centre.
struct Ground {
    Vec centre;
    // Pointers into the triangle list passed to groundsOf, which must outlive the ground and not
    // be resized.
    std::vector<const Triangle*> faces;
    // Distance from the centre to the farthest corner.
    double outer = 0;

    // Distance from the centre to the surface along a direction, or -1.
    double surfaceAlong(const Vec& direction) const
    {
        // Returns the first face found and not the nearest, which is enough because a ball around
        // its centre has one wall in each direction.
        for (const Triangle* f : faces) {
            const Vec e1 = f->p[1] - f->p[0], e2 = f->p[2] - f->p[0];
            const Vec h = cross(direction, e2);
            const double det = dot(e1, h);
            if (std::fabs(det) < 1e-12) continue;
            const Vec s = centre - f->p[0];
            const double u = dot(s, h) / det;
            // The slack catches directions that run exactly through an edge or corner, which
            // rounding could otherwise place just outside both neighbouring faces.
            if (u < -1e-9 || u > 1 + 1e-9) continue;
            const Vec q = cross(s, e1);
            const double v = dot(direction, q) / det;
            if (v < -1e-9 || u + v > 1 + 1e-9) continue;
            const double t = dot(e2, q) / det;
            // The wall on the opposite side gives a negative t and is skipped.
            if (t > 0) return t;
        }
        return -1;
    }
};

std::vector<Ground> groundsOf(const std::vector<Triangle>& triangles,
                              const std::vector<std::vector<std::size_t>>& pieces)
{
    std::vector<Ground> grounds;
    for (const auto& piece : pieces) {
        // Pieces with few faces are too coarse to count as a ball; a cube has only 12.
        if (piece.size() < 80) continue;
        Vec centre{0, 0, 0};
        for (std::size_t i : piece)
            for (const Vec& v : triangles[i].p) centre = centre + v;
        // Every triangle adds three corners, so a corner shared by several faces weighs in once
        // for each of them.
        centre = centre * (1.0 / double(3 * piece.size()));
        double nearest = 1e30, farthest = 0;
        for (std::size_t i : piece)
            for (const Vec& v : triangles[i].p) {
                nearest = std::min(nearest, length(v - centre));
                farthest = std::max(farthest, length(v - centre));
            }
        // Round means the nearest corner lies at no less than 85% of the farthest one's distance:
        // a farthest of 10 needs a nearest of at least 8.5. The minimum radius of 5 leaves out
        // small round props.
        if (nearest < 0.85 * farthest || farthest < 5) continue;  // not a planet
        Ground g{centre, {}, farthest};
        for (std::size_t i : piece) g.faces.push_back(&triangles[i]);
        grounds.push_back(std::move(g));
    }
    return grounds;
}

// A prop that reaches into a planet's ground with more than a third of its
// height under the surface and less than a unit over it: a speck.
struct SunkProp {
    std::string part;
    Vec at;
    // Both are positive distances from the surface, measured along the line from the planet's
    // centre.
    double above, below;
};

std::vector<SunkProp> sunkProps(const std::vector<Triangle>& triangles)
{
    const auto pieces = connectedPieces(triangles);
    const std::vector<Ground> grounds = groundsOf(triangles, pieces);
    std::vector<SunkProp> sunk;
    for (const auto& piece : pieces)
        for (const Ground& g : grounds) {
            // A ground is itself one of the pieces and must not be measured against its own
            // surface.
            if (g.faces.front() == &triangles[piece.front()]) continue;
            double highest = -1e30, lowest = 1e30;
            Vec at{};
            for (std::size_t i : piece)
                for (const Vec& v : triangles[i].p) {
                    const Vec out = v - g.centre;
                    const double r = length(out);
                    // Corners far outside the ball do not count towards the height, and one at the
                    // centre has no direction to measure along.
                    if (r > 1.2 * g.outer || r < 1e-6) continue;
                    const double surface = g.surfaceAlong(out * (1 / r));
                    if (surface < 0) continue;
                    highest = std::max(highest, r - surface);
                    // Remembers the deepest corner, which becomes the place named in the failure.
                    if (r - surface < lowest) {
                        lowest = r - surface;
                        at = v;
                    }
                }
            // If no corner was measured, lowest is still 1e30 and the test fails at once. Pieces
            // wholly above or wholly below the surface also drop out. A piece reaching 0.4 over
            // and 1.6 under has height 2, and 1.6 exceeds a third of it, so it is reported.
            if (lowest < 0 && highest > 0 && highest < 1 && -lowest > (highest - lowest) / 3)
                sunk.push_back({triangles[piece.front()].part, at, std::max(highest, 0.0), -lowest});
        }
    return sunk;
}

// Models drawn in one place share a ground: the music stage stands on the music planet.
std::vector<Triangle> placedTogether(const std::string& file)
{
    std::vector<Triangle> all = trianglesOf(file);
    // The planet lies in a file of its own, so without it the stage's pieces would not be measured
    // against it.
    if (file == "music.glb") {
        const std::vector<Triangle> planet = trianglesOf("music_planet.glb");
        all.insert(all.end(), planet.begin(), planet.end());
    }
    return all;
}

class ModelGeometry : public testing::TestWithParam<std::string> {};

TEST_P(ModelGeometry, NoFacesFightForTheSameDepth)
{
    // Each find holds copies of its names and position, so it does not depend on the triangle
    // list, which is a temporary here. The failures are not fatal, so one run lists them all.
    for (const DepthFight& f : depthFights(trianglesOf(GetParam())))
        ADD_FAILURE() << "\"" << f.partA << "\" and \"" << f.partB << "\" share a plane near (" << f.at.x
                      << ", " << f.at.y << ", " << f.at.z << "), " << f.area << " square units";
}

TEST_P(ModelGeometry, NoPropIsSunkIntoItsPlanet)
{
    for (const SunkProp& s : sunkProps(placedTogether(GetParam())))
        ADD_FAILURE() << "a piece of \"" << s.part << "\" near (" << s.at.x << ", " << s.at.y << ", "
                      << s.at.z << ") stands " << s.above << " over its planet and " << s.below
                      << " under it";
}

INSTANTIATE_TEST_SUITE_P(Models, ModelGeometry, testing::ValuesIn(catalogueModels()), testNameOf);

// The checks themselves, on faces made for them.
TEST(GeometryCheck, FindsOverlapsInOnePlaneFacingOneWay)
{
    // Its normal is (0,0,1) and its band 0. The letters below vary one property at a time against
    // it.
    const Triangle board{{Vec{0, 0, 0}, Vec{4, 0, 0}, Vec{0, 4, 0}}, "board"};
    const Triangle letter{{Vec{1, 1, 0}, Vec{2, 1, 0}, Vec{1, 2, 0}}, "letter", 1};
    // A gap of 0.01 is wider than the 0.002 that counts as one plane.
    const Triangle letterInFront{{Vec{1, 1, 0.01}, Vec{2, 1, 0.01}, Vec{1, 2, 0.01}}, "letter", 1};
    // The last two corners are swapped, which turns the normal to (0,0,-1).
    const Triangle letterFacingBack{{Vec{1, 1, 0}, Vec{1, 2, 0}, Vec{2, 1, 0}}, "letter", 1};
    const Triangle letterOfTheBoardsColour{{Vec{1, 1, 0}, Vec{2, 1, 0}, Vec{1, 2, 0}}, "letter"};
    // Touches the board only at the point (4,0,0), which leaves no shared area.
    const Triangle besideTheBoard{{Vec{4, 0, 0}, Vec{8, 0, 0}, Vec{4, 4, 0}}, "beside", 1};
    EXPECT_EQ(depthFights({board, letter}).size(), 1u);
    EXPECT_EQ(depthFights({board, letterOfTheBoardsColour}).size(), 0u);
    EXPECT_EQ(depthFights({board, letterInFront}).size(), 0u);
    EXPECT_EQ(depthFights({board, letterFacingBack}).size(), 0u);
    EXPECT_EQ(depthFights({board, besideTheBoard}).size(), 0u);
}

// A cube of side 2 on a ball of radius 10, standing `base` over its surface.
std::vector<Triangle> cubeOnBall(double base)
{
    std::vector<Triangle> all;
    // An octahedron subdivided enough to pass as a ground.
    std::vector<std::array<Vec, 3>> faces;
    // Entries 0 to 2 are the positive axes and 3 to 5 their opposites, so the loops take one end
    // of each axis and make the eight faces.
    const Vec axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    for (int sx : {0, 3})
        for (int sy : {1, 4})
            for (int sz : {2, 5}) {
                std::array<Vec, 3> f{axes[sx], axes[sy], axes[sz]};
                // Turns the face outward if its normal points back towards the centre.
                if (dot(cross(f[1] - f[0], f[2] - f[0]), f[0]) < 0) std::swap(f[1], f[2]);
                faces.push_back(f);
            }
    // Each round splits a face into four: 8, then 32, then 128 faces, enough for the 80 a ground
    // needs.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::array<Vec, 3>> finer;
        for (const auto& f : faces) {
            // Pushes the midpoint out to the unit sphere, without which the faces would stay flat
            // parts of the octahedron.
            auto mid = [](const Vec& a, const Vec& b) {
                Vec m = (a + b) * 0.5;
                return m * (1 / length(m));
            };
            const Vec ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            finer.insert(finer.end(), {{f[0], ab, ca}, {ab, f[1], bc}, {ca, bc, f[2]}, {ab, bc, ca}});
        }
        faces = finer;
    }
    for (const auto& f : faces) all.push_back({{f[0] * 10, f[1] * 10, f[2] * 10}, "ground"});
    const double y0 = 10 + base, y1 = y0 + 2;
    const Vec c[8] = {{-1, y0, -1}, {1, y0, -1}, {1, y0, 1}, {-1, y0, 1},
                      {-1, y1, -1}, {1, y1, -1}, {1, y1, 1}, {-1, y1, 1}};
    // Corner numbers of each side, in the order that makes its normal point out of the cube.
    const int quads[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                             {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    for (const auto& q : quads) {
        all.push_back({{c[q[0]], c[q[1]], c[q[2]]}, "prop"});
        all.push_back({{c[q[0]], c[q[2]], c[q[3]]}, "prop"});
    }
    return all;
}

TEST(GeometryCheck, FindsPropsMostlyUnderTheSurface)
{
    // The top stands well over one unit above the surface, so the prop is still plainly visible.
    EXPECT_EQ(sunkProps(cubeOnBall(-0.3)).size(), 0u);
    EXPECT_EQ(sunkProps(cubeOnBall(0.5)).size(), 0u);
    EXPECT_EQ(sunkProps(cubeOnBall(-2.5)).size(), 0u);  // out of sight
    // Stops here if nothing was found, because the next line reads the first element.
    ASSERT_EQ(sunkProps(cubeOnBall(-1.6)).size(), 1u);
    EXPECT_EQ(sunkProps(cubeOnBall(-1.6))[0].part, "prop");
}

}  // namespace
