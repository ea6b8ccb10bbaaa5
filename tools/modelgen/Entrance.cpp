#include <cmath>

#include "Props.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float kRadius = 16;

// The arch faces +z here; the whole model is turned so that it faces the
// approaching camera once the scene has turned it.
constexpr float kFacing = 0.6435f;

Mesh ground()
{
    return planet(kRadius, 2, 1, [](Vec3 d) {
        if (d.y > 0.55f && std::fabs(d.x) < 0.09f && d.z > -0.1f) return band::Cream;  // path to the arch
        float n = sphereNoise(d * 2.3f, 7);
        return n > 0.45f ? band::Yellow : n > -0.1f ? band::Green : band::Leaf;
    });
}

Mesh arch()
{
    Mesh m;
    for (float x : {-6.5f, 6.5f}) {
        m.append(roundedBox(1.8f, 12.5f, 1.8f, 0.3f, band::White).transform(translate(x, 13.5f, 0)));
        m.append(roundedBox(2.4f, 1.0f, 2.4f, 0.25f, band::Scarlet).transform(translate(x, 14.2f, 0)));
    }
    m.append(roundedBox(17.5f, 3.2f, 2.0f, 0.4f, band::Scarlet).transform(translate(0, 25.5f, 0)));
    return m;
}

Mesh logo()
{
    Mesh front = sign("ORVALLE", 2.1f, band::Yellow, 0.4f).transform(translate(0, 26.0f, 1.35f));
    return front;
}

Mesh number()
{
    Mesh m = sign("34", 5.5f, band::Gold, 1.4f, 13).transform(translate(0, 28.7f, 0.7f));
    return m;
}

Mesh sofa()
{
    Mesh m = roundedBox(4.4f, 0.9f, 1.8f, 0.2f, band::Magenta).transform(translate(0, 0.4f, 0));
    m.append(roundedBox(4.4f, 1.7f, 0.6f, 0.2f, band::Magenta).transform(translate(0, 0.4f, -0.9f)));
    for (float x : {-2.2f, 2.2f})
        m.append(roundedBox(0.6f, 1.6f, 1.8f, 0.2f, band::Coral).transform(translate(x, 0.2f, 0)));
    for (float x : {-1.8f, 1.8f}) m.append(box(0.3f, 0.45f, 1.4f, band::Ink).transform(translate(x, 0, 0)));
    return m.transform(onPlanet(kRadius, -6.5f, 5.5f, kPi / 2));
}

Mesh table()
{
    Mesh m = roundTable(1.4f, 1.5f, band::Peach, band::DarkBrown);
    m.append(cylinder(0.22f, 0.4f, 6, band::White).transform(translate(0.5f, 1.5f, 0.2f)));
    m.append(cylinder(0.22f, 0.4f, 6, band::Cyan).transform(translate(-0.4f, 1.5f, -0.4f)));
    return m.transform(onPlanet(kRadius, 6.5f, 5.0f));
}

Mesh grass()
{
    Random random(11);
    return scatter(kRadius, 22, random, 0.3f, 0.4f, [&](const ScatterSpot& spot) {
        if (std::fabs(spot.x) < 2.5f && spot.z > -3) return Mesh{};  // keep the path clear
        if (spot.polar < 0.55f) return Mesh{};                       // and the arch's square
        const int i = spot.index;
        return i % 6 == 0 ? tree(random.between(3.5f, 5.0f), i % 12 ? band::Leaf : band::Green)
                          : tuft(random.between(0.7f, 1.3f), i % 2 ? band::Leaf : band::Forest);
    });
}

Mesh visitors()
{
    Mesh m;
    m.append(person({band::Blue, band::Night, band::Skin, band::DarkBrown})
                 .all()
                 .transform(onPlanet(kRadius, 0.6f, 7.0f, kPi)));
    m.append(person({band::Gold, band::Slate, band::Tan, band::Ink})
                 .all()
                 .transform(onPlanet(kRadius, -0.8f, 9.5f, kPi + 0.2f)));
    m.append(person({band::Pink, band::Navy, band::Peach, band::Gold, true})
                 .all()
                 .transform(onPlanet(kRadius, 5.0f, 3.0f, -0.8f)));
    PersonStyle seated{band::Green, band::Ink, band::Skin, band::Orange};
    seated.seated = true;
    m.append(person(seated).all().transform(onPlanet(kRadius, -6.5f, 5.5f, kPi / 2) *
                                            translate(0.8f, 0.15f, -0.4f)));
    m.append(person({band::Cyan, band::DarkSlate, band::Tan, -1})
                 .all()
                 .transform(onPlanet(kRadius, 8.5f, 6.5f, -kPi / 2)));
    return m;
}

}  // namespace

Model entrance()
{
    Model model;
    model.fileName = "entrance.glb";
    model.materials = {"palette", "palette.001", "palette.002"};
    Transform facing = rotateY(kFacing);
    model.addPart("planet", ground().transform(facing));
    model.addPart("grass", grass().transform(facing));
    model.addPart("arch", arch().transform(facing));
    model.addPart("logo", logo().transform(facing), 1);
    model.addPart("number", number().transform(facing), 2);
    model.addPart("sofa", sofa().transform(facing));
    model.addPart("table", table().transform(facing));
    model.addPart("visitors", visitors().transform(facing));
    return model;
}

}  // namespace modelgen
