#include "Props.h"
#include "World.h"

namespace modelgen {

// A stubby little spaceplane about nine units long, nose along +z (the scene rolls
// it about z and turns it about y).
Model ship()
{
    Mesh m = loft({ellipse({0, 0, -4.2f}, {0.9f, 0, 0}, {0, 0.8f, 0}, 8),
                   ellipse({0, 0.1f, -2.5f}, {1.3f, 0, 0}, {0, 1.2f, 0}, 8),
                   ellipse({0, 0.15f, 1.0f}, {1.25f, 0, 0}, {0, 1.15f, 0}, 8),
                   ellipse({0, 0.05f, 3.2f}, {0.75f, 0, 0}, {0, 0.7f, 0}, 8),
                   ellipse({0, 0, 4.6f}, {0.15f, 0, 0}, {0, 0.15f, 0}, 8)},
                  band::white);
    m.append(loft({ellipse({0, 0.1f, 2.55f}, {0.95f, 0, 0}, {0, 0.9f, 0}, 8),
                   ellipse({0, 0.1f, 2.85f}, {0.92f, 0, 0}, {0, 0.87f, 0}, 8)},
                  band::scarlet));  // nose stripe
    m.append(
        ball(0.8f, 1, band::cyan).transform(translate(0, 0.9f, 0.9f) * scale(0.9f, 0.7f, 1.6f)));  // canopy
    for (float side : {-1.0f, 1.0f}) {
        // Swept wing as a thin triangular slab.
        m.append(loft({{{0, 0, 1.2f}, {side * 4.2f, -0.2f, -1.8f}, {0, 0, -2.6f}},
                       {{0, -0.3f, 1.2f}, {side * 4.2f, -0.45f, -1.8f}, {0, -0.3f, -2.6f}}},
                      band::scarlet));
        m.append(cylinder(0.35f, 1.2f, 6, band::yellow)
                     .transform(translate(side * 4.2f, -0.3f, -2.4f) * rotateX(pi / 2)));
        // Engines.
        m.append(cylinder(0.55f, 2.2f, 8, band::silver)
                     .transform(translate(side * 1.25f, -0.5f, -4.5f) * rotateX(pi / 2)));
        m.append(cone(0.45f, 1.1f, 8, band::tangerine)
                     .transform(translate(side * 1.25f, -0.5f, -4.4f) * rotateX(-pi / 2)));
    }
    // Tail fin.
    m.append(loft({{{-0.12f, 0.9f, -1.6f}, {-0.12f, 2.8f, -4.0f}, {-0.12f, 0.9f, -4.0f}},
                   {{0.12f, 0.9f, -1.6f}, {0.12f, 2.8f, -4.0f}, {0.12f, 0.9f, -4.0f}}},
                  band::scarlet));
    Model model;
    model.fileName = "ship.glb";
    model.addPart("ship", m);
    return model;
}

}  // namespace modelgen
