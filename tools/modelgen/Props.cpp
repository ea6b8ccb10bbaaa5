/*
 * Supplies the scenery for the models: planets shaped and coloured by noise, placement on a
 * sphere, and simple people, plants and tables. Props are built upright on y = 0 and carried onto
 * a planet by onPlanet. scatter does this for random spots and also finds the real ground height
 * there, by following a ray from the centre through the ground mesh.
 */
#include "Props.h"

#include <cmath>

namespace modelgen {

Mesh planet(float radius, int subdivisions, int seed, const BandFunction& bandAt)
{
    // sphereNoise stays within -1 and 1, so a radius of 20 varies between 19.5 and 20.5.
    return icosphere(
        subdivisions, [=](Vec3 d) { return radius * (1.0f + 0.025f * sphereNoise(d, seed)); }, bandAt);
}

int NoiseBands::operator()(Vec3 direction) const
{
    const float n = sphereNoise(direction * frequency, seed);
    return n > upper ? high : n > lower ? middle : low;
}

BandFunction brighterTowardsTheLight(NoiseBands shaded, int brightest, Vec3 towardsLight)
{
    // Faces well round from the light get too little of it to show the step.
    constexpr float litFrom = 0.35f;
    // Thresholds, frequency and seed stay the same and only the colours move up a band, so patches
    // keep their outlines across the edge of the light.
    const NoiseBands sunlit{shaded.frequency, shaded.seed, shaded.upper, shaded.lower,
                            brightest,        shaded.high, shaded.low};
    return [=](Vec3 direction) {
        // For unit vectors, a dot product above 0.35 means within about 70 degrees of the light.
        return dot(direction, towardsLight) > litFrom ? sunlit(direction) : shaded(direction);
    };
}

namespace {

// Distance from the centre to `ground` along a unit direction; 0 where it has no face.
float surfaceAlong(const Mesh& ground, Vec3 direction)
{
    // A ray and triangle test with the ray starting at the origin: u and v locate the hit within
    // the face, and t is the distance along the ray. The first hit is returned, which suits a
    // ground that wraps the centre once.
    for (const Triangle& f : ground.triangles) {
        const Vec3 e1 = f.p[1] - f.p[0], e2 = f.p[2] - f.p[0];
        const Vec3 h = cross(direction, e2);
        const float det = dot(e1, h);
        // The ray runs parallel to this face, and dividing by det would blow up.
        if (std::fabs(det) < 1e-9f) continue;
        const Vec3 s = Vec3{0, 0, 0} - f.p[0];
        const float u = dot(s, h) / det;
        const Vec3 q = cross(s, e1);
        const float v = dot(direction, q) / det;
        const float t = dot(e2, q) / det;
        // A face on the far side of the planet gives a negative t and is passed over.
        if (u >= 0 && v >= 0 && u + v <= 1 && t > 0) return t;
    }
    return 0;
}

}  // namespace

Mesh scatter(const Mesh& ground, float radius, int count, Random& random, float minPolar, float sink,
             const std::function<Mesh(const ScatterSpot&)>& piece)
{
    Mesh m;
    for (int i = 0; i < count; ++i) {
        float polar = random.between(minPolar, 2.8f), azimuth = random.between(0, 2 * pi);
        // polar * radius is the walking distance over the ground, and z is negated to match the
        // atan2(-z, x) in onPlanet.
        float x = radius * polar * std::cos(azimuth), z = -radius * polar * std::sin(azimuth);
        Mesh prop = piece({i, polar, azimuth, x, z});
        if (prop.size() == 0) continue;
        // The terrain's bumps lift or lower the ground under the spot.
        const Vec3 direction = normalize(onPlanet(radius, x, z, 0, 0).apply({0, 0, 0}));
        const float lift = surfaceAlong(ground, direction) - radius;
        // Raised ground reduces the sink: a bump of 0.5 with a sink of 0.3 gives -0.2, which lifts
        // the prop.
        m.append(prop.transform(onPlanet(radius, x, z, azimuth, sink - lift)));
    }
    return m;
}

Transform onPlanet(float radius, float x, float z, float yaw, float sink)
{
    // Walking 5 units on a radius of 20 tilts by 0.25 radians.
    float polar = std::sqrt(x * x + z * z) / radius;
    float azimuth = std::atan2(-z, x);
    // Read from the right: turn the prop, lift it to the pole, then tilt it towards the spot.
    // Undoing the azimuth before the tilt and restoring it afterwards keeps the tilt from adding a
    // turn of its own.
    return rotateY(azimuth) * rotateZ(-polar) * rotateY(-azimuth) * translate(0, radius - sink, 0) *
           rotateY(yaw);
}

Person person(const PersonStyle& s)
{
    Person p;
    float hip = s.seated ? 1.0f : 1.2f;
    if (s.seated) {
        // Thighs forward, shins down.
        for (float x : {-0.22f, 0.22f}) {
            p.body.append(block({x - 0.18f, hip - 0.3f, 0}, {x + 0.18f, hip + 0.05f, 0.9f}, s.trousers));
            p.body.append(block({x - 0.16f, 0, 0.6f}, {x + 0.16f, hip - 0.3f, 0.9f}, s.trousers));
        }
    } else {
        for (float x : {-0.22f, 0.22f})
            p.body.append(block({x - 0.17f, 0, -0.17f}, {x + 0.17f, hip, 0.17f}, s.trousers));
    }
    p.body.append(frustum(0.5f, 0.58f, 1.15f, 6, s.shirt).transform(translate(0, hip, 0)));
    float shoulder = hip + 1.05f;
    for (float side : {-1.0f, 1.0f}) {
        // The arm hangs from the origin, so the rotation swings it about the shoulder.
        Mesh arm = block({-0.13f, -1.15f, -0.13f}, {0.13f, 0.1f, 0.13f}, s.shirt);
        float swing = s.armsUp ? side * (pi - 0.45f) : side * 0.15f;
        p.body.append(arm.transform(translate(side * 0.68f, shoulder, 0) * rotateZ(swing)));
    }
    Vec3 headCentre{0, shoulder + 0.62f, 0};
    p.head = ball(0.5f, 0, s.skin).transform(translate(headCentre));
    // The hair is slightly larger than the head but flattened and shifted up and back, which
    // leaves the face bare. It belongs to the body mesh, not the head.
    if (s.hair >= 0)
        p.body.append(ball(0.52f, 0, s.hair)
                          .transform(translate(headCentre + Vec3{0, 0.12f, -0.08f}) * scale(1, 0.75f, 1)));
    return p;
}

Mesh tree(float height, int leaves)
{
    Mesh m = cylinder(0.25f * height / 4, height * 0.45f, 4, band::darkBrown);
    // The crown reaches down to about 0.38 of the height and the trunk up to 0.45, so they
    // overlap.
    m.append(ball(height * 0.3f, 0, leaves).transform(translate(0, height * 0.68f, 0)));
    return m;
}

Mesh tuft(float height, int colour)
{
    Mesh m;
    // The blades are 1, 0.8 and 0.6 of the height, and 2.1 radians is about a third of a turn.
    for (int i = 0; i < 3; ++i)
        m.append(cone(0.18f * height, height * (1.0f - 0.2f * i), 3, colour)
                     .transform(rotateY(2.1f * i) * translate(0.15f * height, 0, 0) * rotateZ(0.25f)));
    return m;
}

Mesh roundTable(float radius, float height, int top, int leg)
{
    Mesh m = cylinder(radius, 0.18f, 10, top).transform(translate(0, height - 0.18f, 0));
    m.append(cylinder(0.15f, height - 0.05f, 5, leg));  // its top hidden in the table's
    m.append(cylinder(radius * 0.45f, 0.12f, 6, leg));
    return m;
}

}  // namespace modelgen
