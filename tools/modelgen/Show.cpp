#include <cmath>

#include "Props.h"
#include "Rig.h"
#include "World.h"

namespace modelgen {

namespace {

// The screen rectangle: the plane x = 0, facing +x.
constexpr float screenHalfHeight = 22.5f, screenHalfWidth = 40.0f;
const Vec3 planetCentre{-18, -72, 0};
constexpr float planetRadius = 54;
constexpr float beatSeconds = 0.45f;

// Height of the big planet's surface above (x, z), for standing things on it.
float groundAt(float x, float z)
{
    float dx = x - planetCentre.x, dz = z - planetCentre.z;
    return planetCentre.y + std::sqrt(std::fmax(0.0f, planetRadius * planetRadius - dx * dx - dz * dz));
}

// The scene turns this model so that the light, far off, comes from about here.
const Vec3 towardsLight = normalize(Vec3{0.97f, 0.09f, -0.22f});

// Far behind the screen (-x here), so that the sung lines, seen from in front
// of it, have a sky around them instead of black: a ringed giant on one side
// and a sea planet on the other. Low, because the camera looks down on the
// stage, and far, so the fog dims them behind it.
Mesh backdrop()
{
    const Vec3 giant{-278, -110, -84}, sea{-172, -130, 182};
    Mesh m = planet(95, 1, 11,
                    brighterTowardsTheLight({2.0f, 5, 0.35f, -0.2f, band::yellow, band::gold, band::orange},
                                            band::cream, towardsLight))
                 .transform(translate(giant));
    m.append(torus(150, 5, 14, 3, band::peach)
                 .transform(translate(giant) * rotateX(0.3f) * rotateZ(-0.25f) * scale(1, 0.12f, 1)));
    m.append(planet(60, 1, 12, NoiseBands{3.0f, 6, 0.3f, -0.1f, band::green, band::cyan, band::blue})
                 .transform(translate(sea)));
    return m;
}

Mesh planets()
{
    Mesh m = planet(planetRadius, 2, 6,
                    brighterTowardsTheLight({2.5f, 4, 0.4f, -0.15f, band::peach, band::coral, band::magenta},
                                            band::cream, towardsLight))
                 .transform(translate(planetCentre));
    m.append(planet(11, 1, 8, [](Vec3 d) {
                 return std::fabs(d.y) < 0.3f ? band::gold : band::tangerine;
             }).transform(translate(-55, 38, 72)));
    m.append(torus(19, 1.2f, 12, 3, band::yellow)
                 .transform(translate(-55, 38, 72) * rotateX(0.35f) * rotateZ(0.2f) * scale(1, 0.15f, 1)));
    m.append(backdrop());
    return m;
}

Mesh stands()
{
    Mesh m;
    // Frame and back panel of the screen, kept just outside the rectangle; a
    // light frame, because a projector turns a dark one into a hole.
    const float x0 = -1.2f, x1 = 0.4f, w = screenHalfWidth, h = screenHalfHeight, b = 1.6f;
    m.append(block({x0, -h - b, -w - b}, {x1, -h, w + b}, band::silver));
    m.append(block({x0, h, -w - b}, {x1, h + b, w + b}, band::silver));
    m.append(block({x0, -h, -w - b}, {x1, h, -w}, band::silver));
    m.append(block({x0, -h, w}, {x1, h, w + b}, band::silver));
    m.append(block({x0, -h, -w}, {-0.6f, h, w}, band::slate));
    for (float z : {-24.0f, 24.0f})
        m.append(block({-2.5f, groundAt(-1.5f, z) - 1, z - 1.5f}, {-0.6f, -h - b, z + 1.5f}, band::slate));
    // Speaker towers either side of the screen.
    for (float z : {-50.0f, 50.0f}) {
        float floor = groundAt(0, z) - 1;
        m.append(block({-3.5f, floor, z - 3.5f}, {3.5f, floor + 3, z + 3.5f}, band::slate));
        for (int i = 0; i < 4; ++i) {
            float y = floor + 3 + 7.5f * i;
            m.append(box(6.0f, 7.2f, 6.0f, band::grey).transform(translate(0, y, z)));
            m.append(cylinder(2.0f, 0.6f, 8, band::silver)
                         .transform(translate(3.0f, y + 3.6f, z) * rotateZ(-pi / 2)));
            m.append(cylinder(0.8f, 0.9f, 6, band::darkSlate)
                         .transform(translate(3.0f, y + 3.6f, z) * rotateZ(-pi / 2)));
        }
        m.append(cone(2.5f, 3.0f, 6, band::scarlet).transform(translate(0, floor + 33, z)));
    }
    return m;
}

Mesh text()
{
    return sign("ORVALLE 34", 5.0f, band::yellow, 1.2f)
        .transform(translate(-0.5f, screenHalfHeight + 3.0f, 0) * rotateY(pi / 2));
}

enum CabinetJoint { Box, Cone };
const Vec3 subwooferSpot{14, 0, 0};

Vec3 subBase()
{
    return {subwooferSpot.x, groundAt(subwooferSpot.x, subwooferSpot.z) - 1.0f, subwooferSpot.z};
}

Mesh subwoofer()
{
    Vec3 base = subBase();
    Mesh m = roundedBox(5, 6, 9, 0.4f, band::slate).transform(translate(base)).bindTo(Box);
    Vec3 cone = base + Vec3{2.5f, 3.2f, 0};
    m.append(
        cylinder(2.2f, 0.5f, 12, band::silver).transform(translate(cone) * rotateZ(-pi / 2)).bindTo(Cone));
    m.append(cylinder(0.9f, 0.8f, 8, band::pink).transform(translate(cone) * rotateZ(-pi / 2)).bindTo(Cone));
    return m;
}

std::vector<Joint> skeleton()
{
    Vec3 base = subBase();
    return {{"subwoofer", -1, base, {}},
            {"cone", Box, {2.5f, 3.2f, 0}, axisAngle({0, 1, 0}, pi / 2)}};  // local z along the cone
}

}  // namespace

Model show()
{
    Model model;
    model.fileName = "show.glb";
    model.addPart("planets", planets());
    model.addPart("stands", stands());
    model.addPart("text", text());
    model.addPart("cabinet", subwoofer()).skinned = true;
    model.joints = skeleton();
    model.animations.push_back(pumpingCabinet(model.joints, beatSeconds));
    return model;
}

Model showBigScreen()
{
    const float h = screenHalfHeight, w = screenHalfWidth;
    Mesh screen;
    screen.addQuad({0, -h, -w}, {0, -h, w}, {0, h, w}, {0, h, -w},
                   band::red);  // any band: uvAt maps the slide
    screen.orientAwayFrom({-1, 0, 0});
    Model model;
    model.fileName = "show_bigscreen.glb";
    // Slides are shown upright and unmirrored from +x: u runs from z = +40 to -40.
    model.addPart("screen", screen).uvAt = [h, w](Vec3 p) {
        return std::pair{(w - p.z) / (2 * w), (h - p.y) / (2 * h)};
    };
    return model;
}

}  // namespace modelgen
