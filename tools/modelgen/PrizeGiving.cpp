/*
 * Assembles the prize-giving model: a podium with three people and a trophy, an audience, tables,
 * lettering and confetti on a small planet. The pieces around the podium are built in one flat
 * frame with y = 0 at the pole, and prizeGiving moves them there with one shared transform. The
 * audience and tables stand further out, where the ground curves away, so each of them gets its
 * own placement on the sphere.
 */
#include <cmath>

#include "Props.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float planetRadius = 20;
// The scene turns this model so that the light, far off, comes from about here.
const Vec3 towardsLight = normalize(Vec3{-0.15f, 0.17f, 0.97f});

Mesh ground()
{
    // Terrain and colours use different seeds, so the patches don't follow the bumps. On the
    // shaded side noise above 0.5 is yellow, above -0.1 peach and the rest purple; towards the
    // light the first two become cream and yellow.
    return planet(planetRadius, 2, 7,
                  brighterTowardsTheLight({2.6f, 6, 0.5f, -0.1f, band::yellow, band::peach, band::purple},
                                          band::cream, towardsLight));
}

// The podium stands at the pole and faces +z.
struct Step {
    // x is the middle of the step, height its standing level, and top the colour band of its cap.
    float x, height;
    int top;
    const char* label;
};
// The steps are 3.4 apart and podium makes each block 3.4 wide, so neighbours touch without a gap.
const Step steps[] = {
    {0, 3.2f, band::gold, "1"}, {-3.4f, 2.2f, band::silver, "2"}, {3.4f, 1.5f, band::tan, "3"}};

Mesh podium()
{
    Mesh m;
    for (const Step& s : steps) {
        // The terrain varies by up to 2.5 percent of the radius, 0.5 here, so the blocks start
        // well below y = 0 to stay rooted in a dip.
        m.append(block({s.x - 1.7f, -0.8f, -1.6f}, {s.x + 1.7f, s.height, 1.6f}, band::white));
        // The cap is 0.05 larger than the block on its sides and top, so that their faces don't
        // coincide and flicker.
        m.append(
            block({s.x - 1.75f, s.height - 0.25f, -1.65f}, {s.x + 1.75f, s.height + 0.05f, 1.65f}, s.top));
    }
    m.append(block({-6.5f, -0.8f, -3.0f}, {6.5f, 0.2f, 3.4f}, band::scarlet));  // red carpet
    m.append(block({-1.2f, -0.8f, 3.4f}, {1.2f, 0.15f, 12.0f}, band::scarlet));
    return m;
}

Mesh winner()
{
    // The offsets here repeat x and height from steps, so moving or resizing a step means changing
    // them as well. The second and third person are turned 0.3 radians inwards, towards the
    // winner.
    Mesh m =
        person({band::pink, band::night, band::tan, band::gold, true}).all().transform(translate(0, 3.2f, 0));
    m.append(person({band::cyan, band::slate, band::skin, band::ink, true})
                 .all()
                 .transform(translate(-3.4f, 2.2f, 0) * rotateY(0.3f)));
    m.append(person({band::green, band::navy, band::peach, band::darkBrown})
                 .all()
                 .transform(translate(3.4f, 1.5f, 0) * rotateY(-0.3f)));
    return m;
}

Mesh trophy()
{
    // Held high above the winner's head.
    Mesh m = frustum(0.5f, 0.3f, 0.3f, 8, band::gold);
    m.append(cylinder(0.12f, 0.5f, 5, band::gold).transform(translate(0, 0.3f, 0)));
    // The pieces stack without gaps: the foot ends at 0.3, the stem at 0.8 and the cup at 1.8,
    // with the handles at 1.3, halfway up the cup.
    m.append(frustum(0.25f, 0.75f, 1.0f, 8, band::yellow).transform(translate(0, 0.8f, 0)));
    for (float side : {-1.0f, 1.0f})
        m.append(torus(0.3f, 0.08f, 6, 3, band::gold)
                     .transform(translate(side * 0.75f, 1.3f, 0) * rotateX(pi / 2)));
    // 3.2 is the height of the middle step. A standing person ends about 3.4 above it, so 4.3
    // leaves clear air over the head.
    return m.transform(translate(0, 3.2f + 4.3f, 0));
}

Mesh audience()
{
    const PersonStyle styles[] = {
        {band::blue, band::night, band::skin, band::darkBrown, true},
        {band::scarlet, band::ink, band::tan, band::ink},
        {band::yellow, band::slate, band::peach, band::orange, true},
        {band::green, band::navy, band::skin, band::gold},
        {band::magenta, band::night, band::tan, band::ink, true},
        {band::white, band::darkSlate, band::peach, band::plum},
        {band::tangerine, band::navy, band::skin, band::ink},
        {band::cyan, band::ink, band::tan, band::darkBrown, true},
    };
    Mesh m;
    for (int i = 0; i < 6; ++i) {
        // Two rows either side of the carpet.
        const float xs[] = {-6.0f, -3.2f, 3.2f, 6.0f, -4.6f, 4.6f};
        // The last two stand behind the first four and in the gaps between them: -4.6 lies between
        // -6 and -3.2.
        float x = xs[i], z = i < 4 ? 7.0f : 9.8f;
        // A yaw of pi turns people from +z to face the podium, and i % 3 - 1 varies it by -0.05, 0
        // or 0.05 so that the rows look less stiff.
        m.append(
            person(styles[i]).all().transform(onPlanet(planetRadius, x, z, pi + 0.05f * float(i % 3 - 1))));
    }
    return m;
}

Mesh tables()
{
    Mesh m;
    for (float x : {-9.0f, 9.0f}) {
        Mesh set = roundTable(1.5f, 1.7f, band::white, band::slate);
        // Each glass is moved 0.8 out from the middle first and then swung round; 1.7 is the
        // height of the table top.
        for (float a : {0.0f, 1.6f, 3.2f}) {
            set.append(
                frustum(0.12f, 0.22f, 0.6f, 5, band::cyan).transform(rotateY(a) * translate(0.8f, 1.7f, 0)));
        }
        set.append(cylinder(0.3f, 0.9f, 6, band::forest).transform(translate(0, 1.7f, 0)));  // a bottle
        m.append(set.transform(onPlanet(planetRadius, x, 2.0f)));
    }
    return m;
}

Mesh text()
{
    Mesh m = sign("WINNER", 2.2f, band::yellow, 0.6f).transform(translate(0, 11.0f, -1.0f));
    // The digits are 0.2 deep and end at z = 1.75, so they start at 1.55, just inside the block's
    // front face at 1.6, and don't float.
    for (const Step& s : steps)
        m.append(sign(s.label, 1.4f, band::scarlet, 0.2f).transform(translate(s.x, s.height - 1.9f, 1.75f)));
    return m;
}

Mesh confetti()
{
    Mesh m;
    // The fixed seed gives the same flakes on every run.
    Random random(53);
    const int colours[] = {band::pink, band::yellow, band::cyan, band::green, band::white, band::tangerine};
    for (int i = 0; i < 60; ++i) {
        Vec3 at{random.between(-8, 8), random.between(5, 14), random.between(-3, 6)};
        Mesh flake;
        // The same triangle is added twice with opposite corner order, so a flake shows from both
        // sides.
        flake.add({-0.25f, 0, 0}, {0.25f, 0, 0}, {0, 0.3f, 0}, colours[i % 6]);
        flake.add({-0.25f, 0, 0}, {0, 0.3f, 0}, {0.25f, 0, 0}, colours[i % 6]);
        m.append(
            flake.transform(translate(at) * rotateX(random.between(0, pi)) * rotateZ(random.between(0, pi))));
    }
    return m;
}

}  // namespace

Model prizeGiving()
{
    Model model;
    model.fileName = "prizegiving.glb";
    // At the pole this is a plain lift by 20 - 0.2 = 19.8.
    Transform top = onPlanet(planetRadius, 0, 0, 0, 0.2f);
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
