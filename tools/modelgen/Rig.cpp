/*
 * Turns pose functions into keyframed animations and finds where a joint rests in the model.
 * sampleSkeleton asks the function for a pose per joint and time and stores it in three channels;
 * pumpingCabinet supplies such a function, which keeps the rest position and rotation and moves
 * the scale alone.
 */
#include "Rig.h"

#include <cmath>

namespace modelgen {

Animation sampleSkeleton(const std::string& name, const std::vector<Joint>& joints, float duration, int keys,
                         const PoseFunction& poseAt)
{
    Animation animation;
    animation.name = name;
    // The last key takes duration itself, free of rounding, and this also avoids a division by
    // zero when keys is 1.
    for (int k = 0; k < keys; ++k)
        animation.times.push_back(k == keys - 1 ? duration : duration * float(k) / float(keys - 1));
    for (int j = 0; j < int(joints.size()); ++j) {
        Channel translation{true, j, Path::Translation, {}, {}};
        Channel rotation{true, j, Path::Rotation, {}, {}};
        Channel scaling{true, j, Path::Scale, {}, {}};
        for (float t : animation.times) {
            Pose pose = poseAt(j, joints[std::size_t(j)].rest, t);
            translation.vectors.push_back(pose.translation);
            rotation.rotations.push_back(pose.rotation);
            scaling.vectors.push_back(pose.scale);
        }
        animation.channels.push_back(translation);
        animation.channels.push_back(rotation);
        animation.channels.push_back(scaling);
    }
    return animation;
}

Transform jointWorld(const std::vector<Joint>& joints, int joint)
{
    Transform world;
    // Walks up to the root, whose parent is negative, putting each parent's transform in front of
    // what has been gathered so far.
    for (int j = joint; j >= 0; j = joints[std::size_t(j)].parent)
        world =
            translate(joints[std::size_t(j)].rest) * rotation(joints[std::size_t(j)].restRotation) * world;
    return world;
}

// A thump on the beat: the box squashes, the cones kick out and settle.
Animation pumpingCabinet(const std::vector<Joint>& joints, float beat)
{
    return sampleSkeleton("pump", joints, beat, 10, [&joints, beat](int joint, Vec3 rest, float t) {
        // Silent at both ends of the loop, full right after the start.
        float kick = t <= 0 || t >= beat ? 0.0f : std::exp(-6.0f * t / beat);
        Pose pose{rest, joints[std::size_t(joint)].restRotation, {1, 1, 1}};
        if (joint == 0)
            pose.scale = {1 + 0.06f * kick, 1 - 0.08f * kick, 1 + 0.06f * kick};
        else
            pose.scale = {1 + 0.45f * kick, 1 + 0.45f * kick, 1 + 0.9f * kick};
        return pose;
    });
}

}  // namespace modelgen
