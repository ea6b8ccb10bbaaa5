/*
 * Assembles one static figure from simple shapes and returns it as a single part without joints.
 * Shapes are scaled and turned near the origin before the last translate puts them in place, since
 * the rightmost transform acts first. The feet stand at y = 0, so the model can be placed by its
 * origin.
 */
#include "Props.h"
#include "World.h"

namespace modelgen {

// The party's mascot: a round, cheerful bird about three units tall, facing +z.
Model orvalle()
{
    Mesh m = ball(1.2f, 2, band::blue).transform(translate(0, 1.5f, 0) * scale(1, 1.05f, 1.1f));
    m.append(ball(0.9f, 1, band::cream).transform(translate(0, 1.3f, 0.45f) * scale(1, 1.05f, 0.8f)));
    m.append(ball(0.85f, 1, band::blue).transform(translate(0, 2.75f, 0.35f)));
    // Beak, eyes, crest.
    m.append(cone(0.3f, 0.75f, 6, band::gold).transform(translate(0, 2.6f, 1.05f) * rotateX(pi / 2)));
    for (float x : {-0.32f, 0.32f}) {
        m.append(ball(0.22f, 0, band::white).transform(translate(x, 2.95f, 1.0f)));
        m.append(ball(0.11f, 0, band::ink).transform(translate(x, 2.97f, 1.18f)));
        m.append(
            ball(0.15f, 0, band::pink).transform(translate(x * 1.9f, 2.55f, 0.85f) * scale(1, 0.6f, 0.6f)));
    }
    // From front to back each feather sits 0.25 further behind and leans back 0.35 radians more:
    // 0.4, 0.75, 1.1.
    for (int i = 0; i < 3; ++i)
        m.append(cone(0.16f, 0.8f, 5, i == 1 ? band::tangerine : band::scarlet)
                     .transform(translate(0, 3.45f, 0.2f - 0.25f * i) * rotateX(-0.4f - 0.35f * i)));
    // Wings, raised in a wave.
    for (float side : {-1.0f, 1.0f})
        m.append(ball(0.6f, 0, band::navy)
                     .transform(translate(side * 1.3f, 1.9f, -0.1f) * rotateZ(side * -0.9f) *
                                translate(0, 0.5f, 0) * scale(0.35f, 1.2f, 0.8f)));
    // Tail and feet.
    m.append(wedge(1.1f, 0.25f, 1.2f, band::navy).transform(translate(0, 1.1f, -1.4f) * rotateX(-0.5f)));
    for (float x : {-0.45f, 0.45f}) {
        m.append(cylinder(0.1f, 0.45f, 4, band::gold).transform(translate(x, 0.0f, 0.1f)));
        m.append(wedge(0.5f, 0.15f, 0.6f, band::gold).transform(translate(x, 0, 0.35f) * rotateY(pi)));
    }
    Model model;
    model.fileName = "orvalle.glb";
    model.addPart("orvalle", m);
    return model;
}

}  // namespace modelgen
