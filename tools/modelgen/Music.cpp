/*
 * Builds the concert scene as separate models: the stage with its DJ and equipment, the bare
 * planet, and an audience figure in a given colour. Everything on stage is modelled in stage
 * coordinates with the front at +z, and stagePlace() is applied last. One loudspeaker cabinet is
 * skinned: cabinet() and cabinetSkeleton() work from the same three points, so the cones sit on
 * their joints. stageYaw also turns the audience, which makes figures and stage face each other.
 */
#include <cmath>

#include "Props.h"
#include "Rig.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float planetRadius = musicPlanetRadius;
constexpr float beatSeconds = 0.45f;
const Vec3 stageSpot{2.5f, 0, 8.0f};
constexpr float stageYaw = pi - 0.25f;

// The light and the camera come from -z. The stage stands beyond the crowd
// (which the scene's tilts spread towards +x) and faces back over it to -z,
// so its front and its sign catch the light.
Transform stagePlace()
{
    return onPlanet(planetRadius, stageSpot.x, stageSpot.z, stageYaw, 0.8f);
}

// Joint numbers, in the order in which cabinetSkeleton() lists its joints; the root comes first.
enum CabinetJoint { Cabinet, Woofer, Tweeter };
const Vec3 cabinetBase{-6.2f, 1.0f, 0.8f};
const Vec3 wooferCentre{-6.2f, 2.5f, 1.55f};
const Vec3 tweeterCentre{-6.2f, 4.3f, 1.55f};

Mesh platform()
{
    Mesh m = roundedBox(10.5f, 2.0f, 6.5f, 0.3f, band::silver);
    m.append(block({-5.2f, 1.9f, 3.0f}, {5.2f, 2.05f, 3.3f}, band::magenta));         // glowing edge
    m.append(wedge(3.0f, 1.0f, 1.6f, band::slate).transform(translate(0, 0, 4.0f)));  // steps
    return m;
}

Mesh truss()
{
    Mesh m;
    for (float x : {-4.8f, 4.8f})
        m.append(block({x - 0.3f, 2.0f, -3.0f}, {x + 0.3f, 9.0f, -2.4f}, band::silver));
    m.append(block({-5.1f, 8.4f, -3.0f}, {5.1f, 9.0f, -2.4f}, band::silver));
    m.append(block({-4.5f, 2.0f, -2.9f}, {4.5f, 8.4f, -2.7f}, band::blue));  // backdrop
    // The lamps' +y axis is turned over by pi - 0.5 to point down and about 0.48 forward, over the
    // stage.
    const int lights[] = {band::pink, band::yellow, band::cyan, band::pink, band::yellow};
    for (int i = 0; i < 5; ++i)
        m.append(frustum(0.25f, 0.4f, 0.6f, 6, lights[i])
                     .transform(translate(-3.6f + 1.8f * i, 8.4f, -2.2f) * rotateX(pi - 0.5f)));
    // A quiet twin of the pumping cabinet on the other side.
    m.append(roundedBox(2.2f, 4.6f, 1.8f, 0.2f, band::grey).transform(translate(6.2f, 1.0f, 0.8f)));
    // A quarter turn about x lays the cylinder's +y axis along +z, so its end faces the front. The
    // positions repeat wooferCentre and tweeterCentre mirrored in x, so the two cabinets have to
    // be changed together.
    m.append(
        cylinder(0.8f, 0.2f, 10, band::silver).transform(translate(6.2f, 2.5f, 1.55f) * rotateX(pi / 2)));
    m.append(
        cylinder(0.45f, 0.2f, 8, band::silver).transform(translate(6.2f, 4.3f, 1.55f) * rotateX(pi / 2)));
    return m;
}

Mesh table()
{
    Mesh m = block({-2.6f, 2.0f, 0.3f}, {2.6f, 3.2f, 1.5f}, band::purple);
    m.append(block({-2.6f, 2.2f, 1.5f}, {2.6f, 3.0f, 1.6f}, band::magenta));
    return m;
}

Mesh controllers()
{
    Mesh m;
    for (float x : {-1.7f, 1.7f}) {
        m.append(block({x - 0.75f, 3.2f, 0.35f}, {x + 0.75f, 3.35f, 1.45f}, band::silver));
        m.append(cylinder(0.5f, 0.08f, 10, band::night).transform(translate(x, 3.35f, 0.9f)));
        m.append(cylinder(0.15f, 0.1f, 6, band::pink).transform(translate(x, 3.35f, 0.9f)));
    }
    m.append(block({-0.7f, 3.2f, 0.4f}, {0.7f, 3.45f, 1.4f}, band::slate));
    const int knobs[] = {band::cyan, band::yellow, band::pink};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            m.append(box(0.2f, 0.12f, 0.2f, knobs[i])
                         .transform(translate(-0.4f + 0.4f * i, 3.45f, 0.7f + 0.4f * j)));
    // Laptop.
    m.append(block({-0.6f, 3.45f, 0.3f}, {0.6f, 3.52f, 1.0f}, band::grey).transform(translate(0, 0, -0.4f)));
    // Built with its lower edge at the origin, so the tilt turns the lid about its hinge. It then
    // moves to the rear edge of the base, at z = 0.3 - 0.4 = -0.1.
    m.append(block({-0.6f, 0, 0}, {0.6f, 0.8f, 0.06f}, band::grey)
                 .transform(translate(0, 3.52f, -0.1f) * rotateX(-0.3f)));
    return m;
}

Mesh texts()
{
    // Standing out of the backdrop, the letters' backs hidden inside it.
    Mesh m = sign("MUSIC", 1.9f, band::yellow, 0.25f).transform(translate(0, 6.0f, -2.55f));
    m.append(sign("DJ", 0.8f, band::yellow, 0.1f).transform(translate(0, 2.35f, 1.7f)));
    return m;
}

Mesh dj()
{
    Person p = person({band::white, band::night, band::tan, band::pink, true});
    Mesh m = p.all();
    // Headphones.
    m.append(torus(0.55f, 0.08f, 10, 3, band::scarlet).transform(translate(0, 2.87f, 0) * rotateZ(pi / 2)));
    // The headphones are already part of the mesh, so they move along with the figure to the stage
    // floor at y = 2, behind the table.
    return m.transform(translate(0, 2.0f, -1.2f));
}

// Each piece is bound before it is appended, as binding the finished mesh would give all of it one
// joint. The pink cap shares the woofer's joint, so the two move as one.
Mesh cabinet()
{
    Mesh m = roundedBox(2.2f, 4.6f, 1.8f, 0.2f, band::grey).transform(translate(cabinetBase)).bindTo(Cabinet);
    m.append(cylinder(0.8f, 0.25f, 10, band::silver)
                 .transform(translate(wooferCentre) * rotateX(pi / 2))
                 .bindTo(Woofer));
    m.append(cylinder(0.3f, 0.35f, 6, band::pink)
                 .transform(translate(wooferCentre) * rotateX(pi / 2))
                 .bindTo(Woofer));
    m.append(cylinder(0.45f, 0.25f, 8, band::silver)
                 .transform(translate(tweeterCentre) * rotateX(pi / 2))
                 .bindTo(Tweeter));
    return m;
}

// Only the root holds the stage's position and turn. The cones are offsets in the cabinet's own
// axes, such as (0, 1.5, 0.75) for the woofer, and inherit the rest.
std::vector<Joint> cabinetSkeleton()
{
    Transform place = stagePlace();
    Quat turn = toQuat(place);
    return {{"cabinet", -1, place.apply(cabinetBase), turn},
            {"woofer", Cabinet, wooferCentre - cabinetBase, {}},
            {"tweeter", Cabinet, tweeterCentre - cabinetBase, {}}};
}

}  // namespace

Model music()
{
    Model model;
    model.fileName = "music.glb";
    Transform place = stagePlace();
    model.addPart("stage", platform().transform(place));
    model.addPart("truss", truss().transform(place));
    model.addPart("table", table().transform(place));
    model.addPart("controllers", controllers().transform(place));
    model.addPart("texts", texts().transform(place));
    model.addPart("dj", dj().transform(place));
    model.addPart("cabinet", cabinet().transform(place)).skinned = true;
    model.joints = cabinetSkeleton();
    model.animations.push_back(pumpingCabinet(model.joints, beatSeconds));
    return model;
}

Model musicPlanet()
{
    Model model;
    model.fileName = "music_planet.glb";
    model.addPart("planet", icosphere(
                                2, [](Vec3) { return planetRadius; },
                                [](Vec3 d) {
                                    // As d.y runs from -1 to 1, the sine alone would give about
                                    // four and a half pairs of red and orange stripes; the noise
                                    // breaks them up.
                                    return sphereNoise(d * 3.0f, 12) + 0.3f * std::sin(14.0f * d.y) > 0
                                               ? band::red
                                               : band::orange;
                                }));
    return model;
}

// The name is copied into the model and must not be null. Body and head are recoloured whole,
// which replaces the bands passed to person() and leaves one flat colour for each.
Model musicAudience(const char* fileName, int bodyBand)
{
    Person p = person({bodyBand, bodyBand, bodyBand, -1, true});
    // Facing the stage, from the middle of the crowd; the feet reach below the
    // middle of the planet's flat faces, so no dancer hovers over one.
    Transform place = translate(0, planetRadius - 0.3f, 0) * rotateY(stageYaw - pi);
    Model model;
    model.fileName = fileName;
    model.addPart("body", p.body.recolour(bodyBand).transform(place));
    model.addPart("head", p.head.recolour(band::skin).transform(place));
    return model;
}

}  // namespace modelgen
