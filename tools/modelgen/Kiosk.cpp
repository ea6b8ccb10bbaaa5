/*
 * Builds a food kiosk on a small planet, with its tables, trees and people, and returns it as one
 * model. The hut's pieces are modelled in a local frame, with the hatch facing +z, and share one
 * onPlanet placement so that they fit together. The billboard and the ice cream on it take their
 * position from the banner settings instead. kiosk() applies one common turn to each part at the
 * end, after the local placements.
 */
#include <cmath>

#include "PartyBanner.h"
#include "Props.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float planetRadius = 15;

Mesh ground()
{
    return planet(planetRadius, 2, 3, NoiseBands{2.2f, 5, 0.4f, -0.25f, band::green, band::peach, band::tan});
}

// The kiosk is a hut facing +z with a serving hatch.
Mesh building()
{
    // The blocks leave an opening from x = -2.6 to 2.6 and y = 1.4 to 4.3. Its limits recur in
    // several of them, so resizing the hatch means changing them together.
    Mesh m = block({-4, -0.5f, -3}, {4, 1.4f, 3}, band::cream);
    m.append(block({-4, 1.4f, -3}, {-2.6f, 5.6f, 3}, band::cream));
    m.append(block({2.6f, 1.4f, -3}, {4, 5.6f, 3}, band::cream));
    m.append(block({-2.6f, 1.4f, -3}, {2.6f, 5.6f, -1.6f}, band::cream));
    m.append(block({-2.6f, 4.3f, -1.6f}, {2.6f, 5.6f, 3}, band::cream));
    m.append(block({-2.6f, 1.4f, -1.6f}, {2.6f, 4.3f, -1.4f}, band::darkBrown));  // inside wall
    m.append(block({-4.2f, 5.6f, -3.2f}, {4.2f, 6.0f, 3.2f}, band::white));
    // awning(), counter(), the sign and the seller repeat this placement; they must move with the
    // hut.
    return m.transform(onPlanet(planetRadius, 0, -1.5f));
}

Mesh awning()
{
    Mesh m;
    for (int i = 0; i < 8; ++i) {
        // Left edge of a strip: eight strips of 1.1 run from -4.4 to 4.4. Adding half a width
        // below gives the centre, so the first sits at -3.85 and the last at 3.85.
        float x0 = -4.4f + 1.1f * i;
        m.append(wedge(1.1f, 1.2f, 2.6f, i % 2 ? band::white : band::scarlet)
                     .transform(translate(x0 + 0.55f, 4.5f, 4.1f) * rotateX(0.0f)));
    }
    // Pointed roof.
    m.append(cone(6.2f, 3.0f, 4, band::scarlet)
                 .transform(translate(0, 6.0f, 0) * rotateY(pi / 4) * scale(1, 1, 0.78f)));
    return m.transform(onPlanet(planetRadius, 0, -1.5f));
}

Mesh counter()
{
    Mesh m = block({-2.8f, 1.45f, 2.9f}, {2.8f, 1.7f, 3.5f}, band::brown);
    for (float x : {-1.3f, 1.3f}) {
        // Burgers on the counter: bun, patty, salad, bun.
        m.append(cylinder(0.45f, 0.2f, 6, band::gold).transform(translate(x, 1.7f, 3.2f)));
        // Each layer starts where the one below ends: 1.7 + 0.2 = 1.9, then 2.02, then 2.2. A new
        // thickness shifts the layers above it.
        m.append(cylinder(0.5f, 0.12f, 6, band::green).transform(translate(x, 1.9f, 3.2f)));
        m.append(cylinder(0.48f, 0.18f, 6, band::darkBrown).transform(translate(x, 2.02f, 3.2f)));
        m.append(frustum(0.45f, 0.25f, 0.3f, 6, band::gold).transform(translate(x, 2.2f, 3.2f)));
    }
    return m.transform(onPlanet(planetRadius, 0, -1.5f));
}

Mesh seating()
{
    Mesh m;
    for (auto [x, z] : {std::pair{-5.5f, 6.0f}, std::pair{5.0f, 6.5f}}) {
        Mesh set = roundTable(1.3f, 1.5f, band::blue, band::silver);
        set.append(cylinder(0.5f, 0.3f, 8, band::coral).transform(translate(0.6f, 1.5f, 0.3f)));
        // The angles are about a third of a turn apart. Each stool is moved out by 1.9 first and
        // then swung round the table.
        for (float a : {0.0f, 2.1f, 4.2f})
            set.append(cylinder(0.45f, 0.9f, 6, band::pink).transform(rotateY(a) * translate(1.9f, 0, 0)));
        m.append(set.transform(onPlanet(planetRadius, x, z)));
    }
    // Parasol over one table.
    m.append(cylinder(0.1f, 4.2f, 4, band::white).transform(onPlanet(planetRadius, -5.5f, 6.0f)));
    // The canopy starts at 3.9 on a pole 4.2 high, so the two overlap. Both repeat the first
    // table's position.
    m.append(cone(2.6f, 1.0f, 8, band::yellow)
                 .transform(onPlanet(planetRadius, -5.5f, 6.0f) * translate(0, 3.9f, 0)));
    return m;
}

Mesh ice()
{
    Mesh m;
    // A giant ice cream cone on the billboard as the kiosk's beacon.
    m.append(cone(0.9f, 2.6f, 7, band::tan).transform(translate(0, 2.6f, 0) * rotateX(pi)));
    m.append(ball(1.0f, 0, band::pink).transform(translate(0, 2.9f, 0)));
    m.append(ball(0.85f, 0, band::white).transform(translate(0, 3.9f, 0)));
    m.append(ball(0.25f, 0, band::scarlet).transform(translate(0, 4.8f, 0)));
    // Stands on the billboard's top edge at the board's depth, so it follows the banner settings
    // and not the hut.
    return m.transform(translate(0, banner::kiosk.top, boardDepth(banner::kiosk)));
}

Mesh greenery()
{
    Random random(23);
    // Trees only: from afar, tufts of grass on the pale ground read as holes.
    return scatter(ground(), planetRadius, 6, random, 0.75f, 0.08f, [&](const ScatterSpot& spot) {
        // Spots 0, 4, 8 and so on get a tree; an empty mesh leaves the others bare.
        return spot.index % 4 == 0 ? tree(random.between(3.0f, 4.5f), band::leaf) : Mesh{};
    });
}

Mesh customers()
{
    Mesh m;
    m.append(person({band::purple, band::night, band::peach, band::ink})
                 .all()
                 .transform(onPlanet(planetRadius, -0.8f, 4.0f, pi)));
    m.append(person({band::tangerine, band::slate, band::skin, band::darkBrown})
                 .all()
                 .transform(onPlanet(planetRadius, 1.4f, 5.0f, pi + 0.3f)));
    // The seller stands in the hut's frame at 0.9, below the base block's top at 1.4, so the lower
    // legs are hidden.
    m.append(person({band::white, band::scarlet, band::tan, band::ink})
                 .all()
                 .transform(onPlanet(planetRadius, 0, -1.5f) * translate(0, 0.9f, 0)));
    return m;
}

}  // namespace

Model kiosk()
{
    Model model;
    model.fileName = "kiosk.glb";
    // Built facing +z; turned round so the hatch and its sign face the lit
    // side the camera comes from.
    const Transform facing = rotateY(banner::kiosk.facing);
    // Trees and people are merged into one mesh and so become a single part of the file.
    Mesh garden = greenery();
    garden.append(customers());
    model.addPart("planet", ground().transform(facing));
    model.addPart("kiosk", building().transform(facing));
    model.addPart("roof", awning().transform(facing));
    model.addPart("counter", counter().transform(facing));
    model.addPart("tables", seating().transform(facing));
    Mesh text = sign("KIOSK", 1.8f, band::scarlet, 0.5f)
                    .transform(onPlanet(planetRadius, 0, -1.5f) * translate(0, 6.3f, 4.0f));
    // Added after the sign has its hut placement, because that placement must not apply to the
    // banner; the turn below applies to both.
    text.append(partyBanner(banner::kiosk, 10.5f));
    model.addPart("text", text.transform(facing));
    model.addPart("ice cream", ice().transform(facing));
    model.addPart("garden", garden.transform(facing));
    return model;
}

}  // namespace modelgen
