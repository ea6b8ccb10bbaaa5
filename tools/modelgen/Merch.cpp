/*
 * Builds the merchandise scene: a planet, a stall with its goods and sign, scattered trees and
 * baubles, and a skinned dancer with a looping animation. Stall parts are modelled in the stall's
 * own coordinates and placed last by stallPlace(), so they stay aligned. The dancer's mesh and
 * skeleton share dancerPlace() in the same way, the mesh as a whole and the skeleton through its
 * root joint. The enum J ties them together as row of jointSpecs, as joint number in the triangles
 * and as case in the animation.
 */
#include <cmath>

#include "Props.h"
#include "Rig.h"
#include "World.h"

namespace modelgen {

namespace {

constexpr float planetRadius = merchPlanetRadius;
constexpr float loopSeconds = 0.85f;

// The order must match the rows of jointSpecs, since the value is used as the row index, and
// parents must come before their children. JointCount stays last because it sizes the table.
// Values have to fit the std::uint8_t that piece() casts to.
enum J {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    HeadTop,
    Jaw,
    LeftEye,
    RightEye,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    LeftFingers,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    RightFingers,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    Cap,
    JointCount
};

// Where the dancer stands on the planet; it faces +z in its own coordinates
// and is turned to face the lit -z side.
Transform dancerPlace()
{
    return onPlanet(planetRadius, 3.5f, 4.0f, pi - 0.35f, 0.1f);
}

// Rest positions in the dancer's own coordinates (1 unit = about 1/4.6 of its height).
struct JointSpec {
    const char* name;
    int parent;
    Vec3 at;
};
// Positions are absolute here; skeleton() turns them into offsets from the parent. When a row
// moves, its mesh piece in dancer() has to move too, or the piece will swing about the wrong
// point.
const JointSpec jointSpecs[JointCount] = {
    {"hips", -1, {0, 2.0f, 0}},
    {"spine", Hips, {0, 2.4f, 0}},
    {"chest", Spine, {0, 2.85f, 0}},
    {"upper_chest", Chest, {0, 3.25f, 0}},
    {"neck", UpperChest, {0, 3.55f, 0}},
    {"head", Neck, {0, 3.75f, 0}},
    {"head_top", Head, {0, 4.45f, 0}},
    {"jaw", Head, {0, 3.9f, 0.25f}},
    {"eye_l", Head, {0.2f, 4.15f, 0.42f}},
    {"eye_r", Head, {-0.2f, 4.15f, 0.42f}},
    {"shoulder_l", UpperChest, {0.35f, 3.35f, 0}},
    {"upper_arm_l", LeftShoulder, {0.72f, 3.35f, 0}},
    {"lower_arm_l", LeftUpperArm, {0.72f, 2.65f, 0}},
    {"hand_l", LeftLowerArm, {0.72f, 2.0f, 0}},
    {"fingers_l", LeftHand, {0.72f, 1.78f, 0}},
    {"shoulder_r", UpperChest, {-0.35f, 3.35f, 0}},
    {"upper_arm_r", RightShoulder, {-0.72f, 3.35f, 0}},
    {"lower_arm_r", RightUpperArm, {-0.72f, 2.65f, 0}},
    {"hand_r", RightLowerArm, {-0.72f, 2.0f, 0}},
    {"fingers_r", RightHand, {-0.72f, 1.78f, 0}},
    {"upper_leg_l", Hips, {0.28f, 1.95f, 0}},
    {"lower_leg_l", LeftUpperLeg, {0.28f, 1.05f, 0}},
    {"foot_l", LeftLowerLeg, {0.28f, 0.22f, 0}},
    {"toes_l", LeftFoot, {0.28f, 0.1f, 0.35f}},
    {"upper_leg_r", Hips, {-0.28f, 1.95f, 0}},
    {"lower_leg_r", RightUpperLeg, {-0.28f, 1.05f, 0}},
    {"foot_r", RightLowerLeg, {-0.28f, 0.22f, 0}},
    {"toes_r", RightFoot, {-0.28f, 0.1f, 0.35f}},
    {"cap", Head, {0, 4.4f, 0}},
};

// Only the root carries the placement on the planet. The others inherit it through the hierarchy,
// so plain differences of rest positions are enough: lower_arm_l becomes (0.72, 2.65, 0) - (0.72,
// 3.35, 0) = (0, -0.7, 0).
std::vector<Joint> skeleton()
{
    Transform place = dancerPlace();
    std::vector<Joint> joints;
    for (int j = 0; j < JointCount; ++j) {
        const JointSpec& s = jointSpecs[j];
        if (s.parent < 0)
            joints.push_back({s.name, -1, place.apply(s.at), toQuat(place)});
        else
            joints.push_back({s.name, s.parent, s.at - jointSpecs[s.parent].at, {}});
    }
    return joints;
}

Mesh piece(Mesh m, J joint)
{
    return m.bindTo(std::uint8_t(joint));
}

// Each piece is bound before it is appended, because bindTo overwrites the joint of every triangle
// in a mesh. The pieces are written at the rest positions of jointSpecs and placed on the planet
// together at the end.
Mesh dancer()
{
    const int shirt = band::yellow, trousers = band::navy, skin = band::tan, shoes = band::white;
    Mesh m;
    m.append(piece(block({-0.5f, 1.7f, -0.3f}, {0.5f, 2.25f, 0.3f}, trousers), Hips));
    m.append(piece(frustum(0.5f, 0.55f, 0.55f, 6, shirt).transform(translate(0, 2.2f, 0)), Spine));
    m.append(piece(frustum(0.55f, 0.68f, 0.45f, 6, shirt).transform(translate(0, 2.75f, 0)), Chest));
    m.append(piece(frustum(0.68f, 0.4f, 0.3f, 6, shirt).transform(translate(0, 3.2f, 0)), UpperChest));
    m.append(piece(cylinder(0.16f, 0.35f, 5, skin).transform(translate(0, 3.45f, 0)), Neck));
    m.append(piece(ball(0.55f, 1, skin).transform(translate(0, 4.1f, 0)), Head));
    m.append(
        piece(ball(0.57f, 1, band::ink).transform(translate(0, 4.28f, -0.1f) * scale(1, 0.7f, 1)), HeadTop));
    m.append(piece(block({-0.16f, 3.82f, 0.4f}, {0.16f, 3.92f, 0.52f}, band::scarlet), Jaw));
    for (auto [joint, x] : {std::pair{LeftEye, 0.2f}, std::pair{RightEye, -0.2f}}) {
        m.append(piece(block({x - 0.1f, 4.07f, 0.42f}, {x + 0.1f, 4.27f, 0.54f}, band::white), joint));
        // The pupil reaches z = 0.57, just in front of the white at 0.54, and shares its joint so
        // that both shrink together in a blink.
        m.append(piece(block({x - 0.05f, 4.1f, 0.52f}, {x + 0.05f, 4.2f, 0.57f}, band::ink), joint));
    }
    m.append(piece(cylinder(0.62f, 0.25f, 8, band::scarlet).transform(translate(0, 4.45f, -0.05f)), Cap));
    m.append(piece(box(0.7f, 0.08f, 0.5f, band::scarlet).transform(translate(0, 4.47f, 0.55f)), Cap));
    for (float side : {1.0f, -1.0f}) {
        // The figure faces +z, so its left side is at +x.
        bool left = side > 0;
        auto J_ = [&](J l, J r) { return left ? l : r; };
        float x = 0.72f * side;
        m.append(piece(ball(0.24f, 0, shirt).transform(translate(0.5f * side, 3.3f, 0)),
                       J_(LeftShoulder, RightShoulder)));
        m.append(piece(block({x - 0.17f, 2.65f, -0.17f}, {x + 0.17f, 3.45f, 0.17f}, shirt),
                       J_(LeftUpperArm, RightUpperArm)));
        m.append(piece(block({x - 0.13f, 2.0f, -0.13f}, {x + 0.13f, 2.7f, 0.13f}, skin),
                       J_(LeftLowerArm, RightLowerArm)));
        m.append(piece(block({x - 0.15f, 1.78f, -0.12f}, {x + 0.15f, 2.0f, 0.12f}, skin),
                       J_(LeftHand, RightHand)));
        m.append(piece(block({x - 0.13f, 1.6f, -0.08f}, {x + 0.13f, 1.78f, 0.08f}, skin),
                       J_(LeftFingers, RightFingers)));
        float lx = 0.28f * side;
        m.append(piece(block({lx - 0.2f, 1.05f, -0.2f}, {lx + 0.2f, 1.95f, 0.2f}, trousers),
                       J_(LeftUpperLeg, RightUpperLeg)));
        m.append(piece(block({lx - 0.17f, 0.22f, -0.17f}, {lx + 0.17f, 1.05f, 0.17f}, trousers),
                       J_(LeftLowerLeg, RightLowerLeg)));
        m.append(
            piece(block({lx - 0.2f, 0, -0.25f}, {lx + 0.2f, 0.25f, 0.1f}, shoes), J_(LeftFoot, RightFoot)));
        m.append(piece(block({lx - 0.2f, 0, 0.1f}, {lx + 0.2f, 0.2f, 0.45f}, band::scarlet),
                       J_(LeftToes, RightToes)));
    }
    return m.transform(dancerPlace());
}

// One bar of dancing: bounce on every half, the right hand waves overhead,
// the left arm pumps, the head bobs.
Animation dance(const std::vector<Joint>& joints)
{
    Quat placeRotation = joints[Hips].restRotation;
    // Rotation only: it turns hip offsets from the dancer's own axes into model axes, while the
    // position on the planet is already in rest.
    Transform place = rotation(placeRotation);
    // The lambda captures by value and so keeps its own copy of the joints. Its curves depend on
    // time only through sines and cosines of phase and 2 * phase, so the pose at loopSeconds
    // equals the one at 0 and the loop closes without a jump.
    return sampleSkeleton("dance", joints, loopSeconds, 18, [=](int joint, Vec3 rest, float t) {
        float phase = 2 * pi * t / loopSeconds;
        // At a quarter of the loop phase is pi/2, cos(pi) is -1 and bounce is 1; at the half it is
        // back to 0.
        float bounce = 0.5f - 0.5f * std::cos(2 * phase);  // two bounces per loop
        Pose pose{rest, joints[std::size_t(joint)].restRotation, {1, 1, 1}};
        const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
        switch (joint) {
        case Hips:
            pose.translation = rest + place.apply({0.08f * std::sin(phase), -0.22f * bounce, 0});
            pose.rotation = placeRotation * axisAngle(Y, 0.25f * std::sin(phase));
            break;
        case Spine: pose.rotation = axisAngle(Z, -0.1f * std::sin(phase)); break;
        case Chest: pose.rotation = axisAngle(X, 0.08f * bounce); break;
        case Neck: pose.rotation = axisAngle(X, 0.2f * bounce - 0.05f); break;
        case Head: pose.rotation = axisAngle(Z, 0.15f * std::sin(phase)); break;
        case Jaw: pose.translation = rest + Vec3{0, -0.04f * bounce, 0}; break;
        case LeftEye:
        // The sixth power keeps the eyes open for most of the bounce: at 0.5 their height is still
        // about 0.99, at 1 it is 0.4.
        case RightEye: pose.scale = {1, 1.0f - 0.6f * std::pow(bounce, 6.0f), 1}; break;
        case Cap: pose.rotation = axisAngle(X, -0.15f * bounce); break;
        // The arm hangs down at rest, so -2.6 radians about z swings it outwards and up, to about
        // (-0.52, 0.86) in x and y.
        case RightUpperArm: pose.rotation = axisAngle(Z, -2.6f + 0.2f * std::sin(phase)); break;
        case RightLowerArm: pose.rotation = axisAngle(Z, 0.5f * std::sin(2 * phase)); break;
        case RightHand: pose.rotation = axisAngle(Z, 0.3f * std::sin(2 * phase)); break;
        case RightFingers: pose.scale = {1.2f, 1.2f, 1.2f}; break;
        case LeftUpperArm: pose.rotation = axisAngle(X, -0.6f - 0.7f * bounce) * axisAngle(Z, 0.3f); break;
        case LeftLowerArm: pose.rotation = axisAngle(X, -0.9f - 0.6f * bounce); break;
        case LeftShoulder: pose.translation = rest + Vec3{0, 0.05f * bounce, 0}; break;
        case LeftUpperLeg:
        // Hip -0.45, knee 0.9 and ankle -0.45 add up to zero, so the feet keep the angle of the
        // hips while the knees bend forward.
        case RightUpperLeg: pose.rotation = axisAngle(X, -0.45f * bounce); break;
        case LeftLowerLeg:
        case RightLowerLeg: pose.rotation = axisAngle(X, 0.9f * bounce); break;
        case LeftFoot:
        case RightFoot: pose.rotation = axisAngle(X, -0.45f * bounce); break;
        case LeftToes:
        case RightToes: pose.rotation = axisAngle(X, 0.1f * bounce); break;
        default: break;
        }
        return pose;
    });
}

// The scene places this model so that the light, far off, comes from about here.
const Vec3 towardsLight = normalize(Vec3{-0.03f, 0.11f, -0.99f});

Mesh ground()
{
    return planet(planetRadius, 2, 4,
                  brighterTowardsTheLight({2.4f, 9, 0.4f, -0.15f, band::cyan, band::blue, band::navy},
                                          band::white, towardsLight));
}

// The stall is built facing +z and turned so its counter and sign face -z.
Transform stallPlace()
{
    return onPlanet(planetRadius, -1.5f, -3.5f, pi + 0.2f);
}

Mesh stall()
{
    Mesh m = block({-4.5f, -0.5f, -1.2f}, {4.5f, 2.2f, 1.2f}, band::silver);
    // The slab's top at y = 2.5 is the counter on which the posts and the goods in props() stand.
    m.append(block({-4.7f, 2.2f, -1.4f}, {4.7f, 2.5f, 1.4f}, band::white));
    for (float x : {-4.3f, 4.3f})
        for (float z : {-1.0f, 1.0f})
            m.append(block({x - 0.15f, 2.5f, z - 0.15f}, {x + 0.15f, 6.2f, z + 0.15f}, band::grey));
    m.append(block({-4.5f, 2.5f, -1.3f}, {4.5f, 5.8f, -1.1f}, band::slate));  // back wall
    return m.transform(stallPlace());
}

Mesh awning()
{
    Mesh m;
    for (int i = 0; i < 10; ++i)
        m.append(wedge(1.0f, 1.3f, 3.6f, i % 2 ? band::white : band::magenta)
                     .transform(translate(-4.5f + 0.5f + i, 6.0f, 0.6f)));
    return m.transform(stallPlace());
}

Mesh shirt(int colour)
{
    // Modelled hanging down from y = 0, so a translation sets the height of the shoulders. The
    // sleeves also hang from y = 0 and are turned outwards about that point before they move to
    // the side.
    Mesh m = block({-0.5f, -1.3f, -0.05f}, {0.5f, 0, 0.05f}, colour);
    for (float side : {-1.0f, 1.0f})
        m.append(block({-0.25f, -0.5f, -0.05f}, {0.25f, 0, 0.05f}, colour)
                     .transform(translate(side * 0.55f, 0, 0) * rotateZ(side * 0.6f)));
    m.append(block({-0.18f, -0.6f, 0.05f}, {0.18f, -0.3f, 0.08f}, band::white));
    return m;
}

Mesh props()
{
    Mesh m;
    // The shirts hang 1.7 apart, from x = -3.4 to 3.4. Their backs, at z = -1.05 for the rearmost,
    // stay just clear of the back wall, whose front is at -1.1.
    const int colours[] = {band::scarlet, band::green, band::purple, band::tangerine, band::cyan};
    for (int i = 0; i < 5; ++i)
        // Every other shirt a little forward: neighbours' sleeves overlap.
        m.append(
            shirt(colours[i]).transform(translate(-3.4f + 1.7f * i, 5.3f, -1.0f + 0.04f * float(i % 2))));
    // Mugs and caps on the counter.
    for (int i = 0; i < 4; ++i) {
        m.append(cylinder(0.3f, 0.55f, 6, i % 2 ? band::white : band::blue)
                     .transform(translate(-3.6f + 0.8f * i, 2.5f, 0.4f)));
        m.append(frustum(0.45f, 0.3f, 0.35f, 6, i % 2 ? band::gold : band::pink)
                     .transform(translate(1.2f + 0.9f * i, 2.5f, 0.2f)));
    }
    // A stack of parcels beside the stall.
    m.append(box(1.6f, 1.2f, 1.4f, band::tan).transform(translate(-6.0f, -0.3f, 0.5f)));
    // Each parcel starts at the height where the one below ends: -0.3 + 1.2 = 0.9, then 0.9 + 1.0
    // = 1.9.
    m.append(box(1.3f, 1.0f, 1.2f, band::brown).transform(translate(-6.1f, 0.9f, 0.5f) * rotateY(0.4f)));
    m.append(box(1.0f, 0.8f, 1.0f, band::tan).transform(translate(-5.9f, 1.9f, 0.5f) * rotateY(-0.2f)));
    return m.transform(stallPlace());
}

Mesh decoration()
{
    Random random(31);
    return scatter(ground(), planetRadius, 11, random, 0.7f, 0.1f, [&](const ScatterSpot& spot) {
        const int i = spot.index;
        return i % 3 == 0 ? tree(random.between(3.0f, 4.5f), band::teal)
                          : [&] {  // a bauble resting on the ground
                                // Drawn once and kept, since both the size and the height use it.
                                // Lifting by 0.9 r instead of r sinks the bauble slightly into the
                                // ground.
                                const float r = random.between(0.4f, 0.9f);
                                return ball(r, 0, i % 2 ? band::cyan : band::white)
                                    .transform(translate(0, 0.9f * r, 0));
                            }();
    });
}

}  // namespace

Model merch()
{
    Model model;
    model.fileName = "merch.glb";
    model.addPart("planet", ground());
    model.addPart("stall", stall());
    model.addPart("awning", awning());
    model.addPart("props", props());
    model.addPart("text",
                  sign("MERCH", 1.9f, band::yellow, 0.5f).transform(stallPlace() * translate(0, 7.4f, 0.8f)));
    model.addPart("decoration", decoration());
    // addPart returns a reference into model.parts that the next addPart may invalidate, so the
    // flag is set at once.
    model.addPart("dancer", dancer()).skinned = true;
    model.joints = skeleton();
    // The joints must be filled in first, because the animation starts from their rest placement.
    model.animations.push_back(dance(model.joints));
    return model;
}

}  // namespace modelgen
