#include <cmath>

#include "Props.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float kRadius = 20;

Mesh ground()
{
    return planet(kRadius, 2, 7, [](Vec3 d) {
        float n = sphereNoise(d * 2.6f, 6);
        return n > 0.5f ? band::Yellow : n > -0.1f ? band::Purple : band::Plum;
    });
}

// The podium stands at the pole and faces +z.
struct Step {
    float x, height;
    int top;
    const char* label;
};
const Step kSteps[] = {
    {0, 3.2f, band::Gold, "1"}, {-3.4f, 2.2f, band::Silver, "2"}, {3.4f, 1.5f, band::Tan, "3"}};

Mesh podium()
{
    Mesh m;
    for (const Step& s : kSteps) {
        m.append(block({s.x - 1.7f, -0.8f, -1.6f}, {s.x + 1.7f, s.height, 1.6f}, band::White));
        m.append(
            block({s.x - 1.75f, s.height - 0.25f, -1.65f}, {s.x + 1.75f, s.height + 0.05f, 1.65f}, s.top));
    }
    m.append(block({-6.5f, -0.8f, -3.0f}, {6.5f, 0.2f, 3.4f}, band::Scarlet));  // red carpet
    m.append(block({-1.2f, -0.8f, 3.4f}, {1.2f, 0.15f, 12.0f}, band::Scarlet));
    return m;
}

Mesh winner()
{
    Mesh m =
        person({band::Pink, band::Night, band::Tan, band::Gold, true}).all().transform(translate(0, 3.2f, 0));
    m.append(person({band::Cyan, band::Slate, band::Skin, band::Ink, true})
                 .all()
                 .transform(translate(-3.4f, 2.2f, 0) * rotateY(0.3f)));
    m.append(person({band::Green, band::Navy, band::Peach, band::DarkBrown})
                 .all()
                 .transform(translate(3.4f, 1.5f, 0) * rotateY(-0.3f)));
    return m;
}

Mesh trophy()
{
    // Held high above the winner's head.
    Mesh m = frustum(0.5f, 0.3f, 0.3f, 8, band::Gold);
    m.append(cylinder(0.12f, 0.5f, 5, band::Gold).transform(translate(0, 0.3f, 0)));
    m.append(frustum(0.25f, 0.75f, 1.0f, 8, band::Yellow).transform(translate(0, 0.8f, 0)));
    for (float side : {-1.0f, 1.0f})
        m.append(torus(0.3f, 0.08f, 6, 3, band::Gold)
                     .transform(translate(side * 0.75f, 1.3f, 0) * rotateX(kPi / 2)));
    return m.transform(translate(0, 3.2f + 4.3f, 0));
}

Mesh audience()
{
    const PersonStyle styles[] = {
        {band::Blue, band::Night, band::Skin, band::DarkBrown, true},
        {band::Scarlet, band::Ink, band::Tan, band::Ink},
        {band::Yellow, band::Slate, band::Peach, band::Orange, true},
        {band::Green, band::Navy, band::Skin, band::Gold},
        {band::Magenta, band::Night, band::Tan, band::Ink, true},
        {band::White, band::DarkSlate, band::Peach, band::Plum},
        {band::Tangerine, band::Navy, band::Skin, band::Ink},
        {band::Cyan, band::Ink, band::Tan, band::DarkBrown, true},
    };
    Mesh m;
    for (int i = 0; i < 6; ++i) {
        // Two rows either side of the carpet.
        const float xs[] = {-6.0f, -3.2f, 3.2f, 6.0f, -4.6f, 4.6f};
        float x = xs[i], z = i < 4 ? 7.0f : 9.8f;
        m.append(person(styles[i]).all().transform(onPlanet(kRadius, x, z, kPi + 0.05f * float(i % 3 - 1))));
    }
    return m;
}

Mesh tables()
{
    Mesh m;
    for (float x : {-9.0f, 9.0f}) {
        Mesh set = roundTable(1.5f, 1.7f, band::White, band::Slate);
        for (float a : {0.0f, 1.6f, 3.2f}) {
            set.append(
                frustum(0.12f, 0.22f, 0.6f, 5, band::Cyan).transform(rotateY(a) * translate(0.8f, 1.7f, 0)));
        }
        set.append(cylinder(0.3f, 0.9f, 6, band::Forest).transform(translate(0, 1.7f, 0)));  // a bottle
        m.append(set.transform(onPlanet(kRadius, x, 2.0f)));
    }
    return m;
}

Mesh text()
{
    Mesh m = sign("WINNER", 2.2f, band::Yellow, 0.6f).transform(translate(0, 11.0f, -1.0f));
    for (const Step& s : kSteps)
        m.append(sign(s.label, 1.4f, band::Scarlet, 0.2f).transform(translate(s.x, s.height - 1.9f, 1.75f)));
    return m;
}

Mesh confetti()
{
    Mesh m;
    Random random(53);
    const int colours[] = {band::Pink, band::Yellow, band::Cyan, band::Green, band::White, band::Tangerine};
    for (int i = 0; i < 60; ++i) {
        Vec3 at{random.between(-8, 8), random.between(5, 14), random.between(-3, 6)};
        Mesh flake;
        flake.add({-0.25f, 0, 0}, {0.25f, 0, 0}, {0, 0.3f, 0}, colours[i % 6]);
        flake.add({-0.25f, 0, 0}, {0, 0.3f, 0}, {0.25f, 0, 0}, colours[i % 6]);
        m.append(flake.transform(translate(at) * rotateX(random.between(0, kPi)) *
                                 rotateZ(random.between(0, kPi))));
    }
    return m;
}

}  // namespace

Model prizeGiving()
{
    Model model;
    model.fileName = "prizegiving.glb";
    Transform top = onPlanet(kRadius, 0, 0, 0, 0.2f);
    model.addPart("planet", ground());
    model.addPart("podium", podium().transform(top));
    model.addPart("winner", winner().transform(top));
    model.addPart("trophy", trophy().transform(top));
    model.addPart("audience", audience());
    model.addPart("tables", tables());
    model.addPart("text", text().transform(top));
    model.addPart("confetti", confetti().transform(top));
    return model;
}

}  // namespace modelgen
