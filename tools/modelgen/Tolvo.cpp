#include "Props.h"
#include "World.h"

namespace modelgen {

// A round little creature about two units tall.
Model merchTolvo()
{
    Mesh m = ball(0.95f, 1, band::tangerine).transform(translate(0, 1.15f, 0) * scale(1, 0.95f, 0.9f));
    m.append(ball(0.6f, 1, band::yellow).transform(translate(0, 0.95f, 0.42f) * scale(1, 1, 0.6f)));
    for (float x : {-0.32f, 0.32f}) {
        m.append(ball(0.24f, 0, band::white).transform(translate(x, 1.55f, 0.68f)));
        m.append(ball(0.11f, 0, band::ink).transform(translate(x, 1.57f, 0.88f)));
        m.append(
            roundedBox(0.45f, 0.3f, 0.65f, 0.08f, band::scarlet).transform(translate(x * 1.2f, 0, 0.1f)));
        m.append(cone(0.16f, 0.6f, 4, band::tangerine)
                     .transform(translate(x * 1.1f, 1.95f, 0) * rotateZ(-x * 1.2f)));
    }
    m.append(block({-0.18f, 1.2f, 0.78f}, {0.18f, 1.28f, 0.86f}, band::scarlet));
    // The scene puts this model's origin at the merchandise planet's centre and
    // hops it between 2 above and 2 below: it touches the ground at the lowest
    // point, beside the stall on the side facing -z, and faces that way.
    m.transform(translate(0, 2, 0) * onPlanet(merchPlanetRadius, -7.5f, -5.0f, pi, 0.1f));
    Model model;
    model.fileName = "merch_tolvo.glb";
    model.addPart("tolvo", m);
    // A hop of the whole figure; kept in the file although nothing plays it.
    Animation hop{"hop", {0.0f, 0.2f, 0.4f}, {}};
    Channel lift{false, 0, Path::Translation, {{0, 0, 0}, {0, 0.8f, 0}, {0, 0, 0}}, {}};
    hop.channels.push_back(lift);
    model.animations.push_back(hop);
    return model;
}

}  // namespace modelgen
