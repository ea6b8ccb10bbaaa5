/*
 * Builds a gateway scene on a small planet and returns it as one model. The helpers each return a
 * mesh in a shared, unturned frame with the planet's centre as origin and the arch facing +z;
 * small props are modelled around their own origin first and then moved by onPlanet. entrance()
 * turns each mesh by the same angle while adding it, so positions can be compared between helpers
 * without regard to the final direction.
 */
#include <cmath>

#include "PartyBanner.h"
#include "Props.h"
#include "World.h"

namespace modelgen {

namespace {

// Props set down with onPlanet follow this radius, but the arch, logo and number use fixed heights
// and must be moved by hand if it changes.
constexpr float planetRadius = 16;

// The arch faces +z here; the whole model is turned so that it faces the
// approaching camera once the scene has turned it.
constexpr float entranceFacing = banner::gate.facing;

// The scene places this model so that the light, far off, comes from about here.
const Vec3 towardsLight = normalize(Vec3{0.59f, 0.13f, 0.79f});

Mesh ground()
{
    const BandFunction spots = brighterTowardsTheLight(
        {2.3f, 7, 0.45f, -0.1f, band::yellow, band::green, band::leaf}, band::cream, towardsLight);
    return planet(planetRadius, 2, 1, [&](Vec3 d) {
        // d is a direction from the planet's centre, so 0.09 gives a strip reaching about 1.44
        // units to each side at radius 16. The test comes first so that the path covers the spots.
        if (d.y > 0.55f && std::fabs(d.x) < 0.09f && d.z > -0.1f) return band::cream;  // path to the arch
        return spots(d);
    });
}

Mesh arch()
{
    Mesh m;
    for (float x : {-6.5f, 6.5f}) {
        // At x = 6.5 a sphere of radius 16 is sqrt(256 - 42.25), about 14.6, high. The scarlet
        // blocks go there, while the shafts start lower so that they are rooted in the ground.
        m.append(roundedBox(1.8f, 12.5f, 1.8f, 0.3f, band::white).transform(translate(x, 13.5f, 0)));
        m.append(roundedBox(2.4f, 1.0f, 2.4f, 0.25f, band::scarlet).transform(translate(x, 14.6f, 0)));
    }
    // 25.5 plus the height 3.2 gives 28.7, where number() stands its digits, so move both
    // together.
    m.append(roundedBox(17.5f, 3.2f, 2.0f, 0.4f, band::scarlet).transform(translate(0, 25.5f, 0)));
    return m;
}

Mesh logo()
{
    Mesh front = sign("ORVALLE", 2.1f, band::yellow, 0.4f).transform(translate(0, 26.0f, 1.35f));
    return front;
}

Mesh number()
{
    Mesh m = sign("34", 5.5f, band::gold, 1.4f, 13).transform(translate(0, 28.7f, 0.7f));
    return m;
}

Mesh sofa()
{
    Mesh m = roundedBox(4.4f, 0.9f, 1.8f, 0.2f, band::magenta).transform(translate(0, 0.4f, 0));
    m.append(roundedBox(4.4f, 1.7f, 0.6f, 0.2f, band::magenta).transform(translate(0, 0.4f, -0.9f)));
    for (float x : {-2.2f, 2.2f})
        m.append(roundedBox(0.6f, 1.6f, 1.8f, 0.2f, band::coral).transform(translate(x, 0.2f, 0)));
    for (float x : {-1.8f, 1.8f}) m.append(box(0.3f, 0.45f, 1.4f, band::ink).transform(translate(x, 0, 0)));
    // visitors() repeats this placement for the seated person, so the two must change together.
    return m.transform(onPlanet(planetRadius, -6.5f, 5.5f, pi / 2));
}

Mesh table()
{
    Mesh m = roundTable(1.4f, 1.5f, band::peach, band::darkBrown);
    m.append(cylinder(0.22f, 0.4f, 6, band::white).transform(translate(0.5f, 1.5f, 0.2f)));
    m.append(cylinder(0.22f, 0.4f, 6, band::cyan).transform(translate(-0.4f, 1.5f, -0.4f)));
    return m.transform(onPlanet(planetRadius, 6.5f, 5.0f));
}

Mesh grass()
{
    Random random(11);
    return scatter(ground(), planetRadius, 11, random, 0.3f, 0.08f, [&](const ScatterSpot& spot) {
        if (std::fabs(spot.x) < 2.5f && spot.z > -3) return Mesh{};  // keep the path clear
        if (spot.polar < 0.55f) return Mesh{};                       // and the arch's square
        // Spots 0, 6, 12 and so on may become trees: 0 and 12 green, 6 and 18 leaf. The empty
        // meshes above leave a spot bare.
        const int i = spot.index;
        return i % 6 == 0 ? tree(random.between(3.5f, 5.0f), i % 12 ? band::leaf : band::green)
                          : tuft(random.between(1.2f, 1.8f), i % 2 ? band::green : band::yellow);
    });
}

Mesh visitors()
{
    Mesh m;
    m.append(person({band::blue, band::night, band::skin, band::darkBrown})
                 .all()
                 .transform(onPlanet(planetRadius, 0.6f, 7.0f, pi)));
    m.append(person({band::gold, band::slate, band::tan, band::ink})
                 .all()
                 .transform(onPlanet(planetRadius, -0.8f, 9.5f, pi + 0.2f)));
    m.append(person({band::pink, band::navy, band::peach, band::gold, true})
                 .all()
                 .transform(onPlanet(planetRadius, 5.0f, 3.0f, -0.8f)));
    PersonStyle seated{band::green, band::ink, band::skin, band::orange};
    seated.seated = true;
    // The offset on the right applies first, in the sofa's own frame.
    m.append(person(seated).all().transform(onPlanet(planetRadius, -6.5f, 5.5f, pi / 2) *
                                            translate(0.8f, 0.15f, -0.4f)));
    m.append(person({band::cyan, band::darkSlate, band::tan, -1})
                 .all()
                 .transform(onPlanet(planetRadius, 8.5f, 6.5f, -pi / 2)));
    return m;
}

}  // namespace

Model entrance()
{
    Model model;
    model.fileName = "entrance.glb";
    model.materials = {"palette", "palette.001", "palette.002"};
    Transform facing = rotateY(entranceFacing);
    model.addPart("planet", ground().transform(facing));
    model.addPart("grass", grass().transform(facing));
    Mesh gateway = arch();
    // The banner joins the arch before the turn, so both get the same facing.
    gateway.append(partyBanner(banner::gate, 2.0f));
    model.addPart("arch", gateway.transform(facing));
    model.addPart("logo", logo().transform(facing), 1);
    model.addPart("number", number().transform(facing), 2);
    model.addPart("sofa", sofa().transform(facing));
    model.addPart("table", table().transform(facing));
    model.addPart("visitors", visitors().transform(facing));
    return model;
}

}  // namespace modelgen
