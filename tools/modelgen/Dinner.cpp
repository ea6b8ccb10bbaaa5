#include <cmath>

#include "Props.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float planetRadius = 20;
// The scene turns this model so that the light, far off, comes from about here.
const Vec3 towardsLight = normalize(Vec3{-0.84f, 0.1f, -0.54f});

Mesh ground()
{
    return planet(planetRadius, 2, 5,
                  brighterTowardsTheLight({2.0f, 2, 0.35f, -0.2f, band::cream, band::peach, band::coral},
                                          band::white, towardsLight));
}

// A long table along x, on a rug, at the pole.
Mesh table()
{
    Mesh m = block({-7, 2.0f, -1.6f}, {7, 2.3f, 1.6f}, band::brown);
    m.append(block({-7.1f, 1.6f, -1.7f}, {7.1f, 2.05f, 1.7f}, band::white));  // cloth
    for (float x : {-6.3f, 6.3f})
        for (float z : {-1.2f, 1.2f})
            m.append(block({x - 0.2f, -0.3f, z - 0.2f}, {x + 0.2f, 1.6f, z + 0.2f}, band::darkBrown));
    for (int i = 0; i < 5; ++i)
        for (float z : {-2.6f, 2.6f}) {
            float x = -5.2f + 2.6f * i;
            m.append(
                block({x - 0.55f, -0.3f, z - 0.55f}, {x + 0.55f, 1.1f, z + 0.55f}, band::tan));  // stools
        }
    m.append(block({-8.5f, -0.45f, -4.2f}, {8.5f, 0.15f, 4.2f}, band::magenta));  // rug
    return m;
}

Mesh diners()
{
    const PersonStyle styles[] = {
        {band::blue, band::night, band::skin, band::darkBrown},
        {band::magenta, band::ink, band::tan, band::gold},
        {band::green, band::slate, band::peach, band::ink},
        {band::gold, band::navy, band::skin, band::orange},
        {band::cyan, band::night, band::tan, band::plum},
        {band::scarlet, band::darkSlate, band::peach, band::darkBrown},
        {band::purple, band::navy, band::skin, band::ink},
        {band::white, band::ink, band::tan, band::gold},
    };
    Mesh m;
    // Three a side, facing each other, with a free seat between.
    const float xs[] = {-5.2f, 0.0f, 5.2f, -2.6f, 2.6f, 5.2f};
    for (int i = 0; i < 6; ++i) {
        PersonStyle style = styles[i];
        style.seated = true;
        style.armsUp = i == 1 || i == 4;  // cheers!
        float x = xs[i];
        bool far = i < 3;
        Mesh p = person(style).all();
        m.append(p.transform(translate(x, 0.9f, far ? -2.6f : 2.6f) * rotateY(far ? 0 : pi) *
                             translate(0, 0, -0.3f)));
    }
    return m;
}

Mesh food()
{
    Mesh m;
    for (int i = 0; i < 5; ++i)
        for (float z : {-0.9f, 0.9f}) {
            float x = -5.2f + 2.6f * i;
            if ((i == 0 && z > 0) || (i == 4 && z < 0)) continue;
            m.append(cylinder(0.55f, 0.08f, 6, band::white).transform(translate(x, 2.3f, z)));
            m.append(ball(0.3f, 0, i % 2 ? band::green : band::tangerine).transform(translate(x, 2.45f, z)));
        }
    // A roast, a cake and candles down the middle.
    m.append(cylinder(1.0f, 0.1f, 10, band::silver).transform(translate(-1.3f, 2.3f, 0)));
    m.append(ball(0.8f, 1, band::tan).transform(translate(-1.3f, 2.6f, 0) * scale(1.3f, 0.7f, 1)));
    m.append(cylinder(0.8f, 0.7f, 10, band::pink).transform(translate(1.6f, 2.3f, 0)));
    m.append(cylinder(0.8f, 0.12f, 10, band::white).transform(translate(1.6f, 3.0f, 0)));
    for (float x : {-4.0f, 0.2f, 4.2f}) {
        m.append(cylinder(0.12f, 0.9f, 5, band::cream).transform(translate(x, 2.3f, 0)));
        m.append(cone(0.12f, 0.3f, 4, band::yellow).transform(translate(x, 3.2f, 0)));
    }
    return m;
}

Mesh surroundings()
{
    Random random(41);
    // Trees only: from afar, tufts of grass on the pale ground read as holes.
    return scatter(ground(), planetRadius, 15, random, 0.6f, 0.08f, [&](const ScatterSpot& spot) {
        const int i = spot.index;
        return i % 3 == 0 ? tree(random.between(3.5f, 5.5f), i % 2 ? band::leaf : band::green) : Mesh{};
    });
}

}  // namespace

Model dinner()
{
    Model model;
    model.fileName = "dinner.glb";
    Transform top = onPlanet(planetRadius, 0, 0, 0, 0.2f);
    Mesh planetAndTrees = ground();
    planetAndTrees.append(surroundings());
    model.addPart("planet", planetAndTrees);
    model.addPart("table", table().transform(top));
    model.addPart("diners", diners().transform(top));
    // The scene turns this model by -1 rad about y; this turn undoes it and
    // faces the sign to world -z, towards the light and the camera.
    model.addPart("text", sign("DINNER", 2.2f, band::tangerine, 0.6f)
                              .transform(top * translate(0, 6.5f, 0) * rotateY(pi + 1.0f)));
    model.addPart("food", food().transform(top));
    return model;
}

}  // namespace modelgen
