#include <cmath>

#include "Props.h"
#include "Rig.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float planetRadius = 15;
constexpr float loopSeconds = 2.0f;
// The unicorn gallops on the trail at this angle from the pole.
constexpr float trackPolar = 0.5f;

enum UnicornJoint { Body, Head, Tail };

// The scene places this model so that the light, far off, comes from about here.
const Vec3 towardsLight = normalize(Vec3{-0.02f, 0.1f, -0.99f});

Mesh ground()
{
    const BandFunction spots = brighterTowardsTheLight(
        {2.0f, 3, 0.35f, -0.2f, band::coral, band::magenta, band::pink}, band::peach, towardsLight);
    return planet(planetRadius, 2, 2, [&](Vec3 d) {
        float polar = std::acos(std::fmin(1.0f, d.y));
        if (std::fabs(polar - trackPolar) < 0.07f) return band::cream;  // the trail
        return spots(d);
    });
}

// The unicorn is built at the trail's spot on +x, walking towards -z.
Transform unicornPlace()
{
    return onPlanet(planetRadius, planetRadius * trackPolar, 0, pi, 0.2f) * scale(1.4f);
}

Mesh unicornBody()
{
    Mesh m;
    m.append(loft({ellipse({0, 2.2f, -1.5f}, {0.55f, 0, 0}, {0, 0.6f, 0}, 7),
                   ellipse({0, 2.35f, -0.5f}, {0.75f, 0, 0}, {0, 0.8f, 0}, 7),
                   ellipse({0, 2.35f, 0.8f}, {0.75f, 0, 0}, {0, 0.8f, 0}, 7),
                   ellipse({0, 2.25f, 1.6f}, {0.5f, 0, 0}, {0, 0.6f, 0}, 7)},
                  band::white));
    for (float x : {-0.4f, 0.4f})
        for (float z : {-1.0f, 1.1f}) {
            m.append(block({x - 0.18f, 0.35f, z - 0.18f}, {x + 0.18f, 1.9f, z + 0.18f}, band::white));
            m.append(block({x - 0.2f, 0, z - 0.2f}, {x + 0.2f, 0.35f, z + 0.2f}, band::gold));
        }
    return m;
}

Mesh unicornHead()
{
    Mesh m = loft({ellipse({0, 2.6f, 1.5f}, {0.4f, 0, 0}, {0, 0.45f, 0}, 6),
                   ellipse({0, 3.5f, 2.1f}, {0.35f, 0, 0}, {0, 0.4f, 0}, 6)},
                  band::white);
    m.append(roundedBox(0.7f, 0.7f, 1.5f, 0.15f, band::white).transform(translate(0, 3.3f, 2.6f)));
    m.append(cone(0.16f, 1.3f, 5, band::gold).transform(translate(0, 3.9f, 2.5f) * rotateX(0.5f)));
    for (float x : {-0.36f, 0.36f}) {
        m.append(block({x - 0.04f, 3.6f, 2.75f}, {x + 0.04f, 3.75f, 2.9f}, band::ink));
        m.append(cone(0.12f, 0.45f, 4, band::white).transform(translate(x * 0.6f, 3.95f, 2.1f)));
    }
    // Rainbow mane down the neck.
    const int mane[] = {band::scarlet, band::tangerine, band::yellow, band::green, band::blue, band::magenta};
    for (int i = 0; i < 6; ++i) {
        float t = i / 5.0f;
        // Neighbours overlap, so their widths differ and their sides never share a plane.
        m.append(box(0.3f + 0.02f * float(i), 0.5f, 0.4f, mane[i])
                     .transform(translate(0, 3.9f - 1.2f * t, 1.9f - 0.55f * t)));
    }
    return m;
}

Mesh unicornTail()
{
    const int colours[] = {band::magenta, band::blue, band::yellow};
    Mesh m;
    for (int i = 0; i < 3; ++i)
        m.append(box(0.3f + 0.03f * float(i), 0.3f, 1.3f, colours[i])
                     .transform(translate(0, 2.45f - 0.3f * i, -1.6f) * rotateX(-0.5f - 0.25f * i) *
                                translate(0, 0, -0.6f)));
    return m;
}

std::vector<Joint> skeleton()
{
    Vec3 body = unicornPlace().apply({0, 0, 0});
    Vec3 head = unicornPlace().apply({0, 2.7f, 1.6f});
    Vec3 tail = unicornPlace().apply({0, 2.4f, -1.6f});
    return {{"body", -1, body}, {"head", Body, head - body}, {"tail", Body, tail - body}};
}

Animation trot(const std::vector<Joint>& joints)
{
    // Sideways axis of the unicorn at rest, for nodding and swishing.
    Transform place = unicornPlace();
    Vec3 side = normalize(place.apply({1, 0, 0}) - place.apply({0, 0, 0}));
    Vec3 up = normalize(place.apply({0, 1, 0}) - place.apply({0, 0, 0}));
    // Rocking-horse gallops on the spot: raylib keeps the rest normals of
    // skinned meshes, so the animation stays close to the rest pose.
    return sampleSkeleton("trot", joints, loopSeconds, 33, [=](int joint, Vec3 rest, float t) {
        float phase = 2 * pi * t / loopSeconds;
        Pose pose{rest, {}, {1, 1, 1}};
        if (joint == Body) {
            pose.rotation = axisAngle(side, 0.18f * std::sin(4 * phase));
            pose.translation = rest + up * (0.5f * std::fabs(std::sin(4 * phase)));
        } else if (joint == Head) {
            pose.rotation = axisAngle(side, 0.25f * std::sin(4 * phase));
        } else {
            pose.rotation = axisAngle(up, 0.5f * std::sin(8 * phase));
        }
        return pose;
    });
}

Mesh rainbow()
{
    const int colours[] = {band::scarlet, band::tangerine, band::yellow, band::green,
                           band::cyan,    band::blue,      band::magenta};
    Mesh m;
    for (int i = 0; i < 7; ++i) {
        Mesh ring = torus(9.5f - 0.75f * i, 0.42f, 16, 3, colours[i]);
        Mesh half;
        for (auto& tri : ring.triangles)
            if (tri.centre().z < 0.2f) half.triangles.push_back(tri);
        m.append(half.transform(rotateX(pi / 2)));
    }
    for (float x : {-7.2f, 7.2f})
        m.append(ball(1.7f, 0, band::white).transform(translate(x, 0.5f, 0) * scale(1.2f, 0.8f, 1)));
    return m.transform(translate(0, planetRadius - 1.5f, 0) * rotateY(0.4f));
}

}  // namespace

Model funTours()
{
    Model model;
    model.fileName = "funtours.glb";
    model.addPart("planet", ground());
    Mesh unicorn = unicornBody().bindTo(Body);
    unicorn.append(unicornHead().bindTo(Head));
    unicorn.append(unicornTail().bindTo(Tail));
    model.addPart("unicorn", unicorn.transform(unicornPlace())).skinned = true;
    // In the rainbow's plane, reading from the lit -z side.
    model.addPart("text", sign("FUN TOURS", 2.2f, band::white, 0.5f)
                              .transform(translate(0, planetRadius + 11.0f, 0) * rotateY(0.4f + pi)));
    model.addPart("rainbow", rainbow());
    model.joints = skeleton();
    model.animations.push_back(trot(model.joints));
    return model;
}

}  // namespace modelgen
