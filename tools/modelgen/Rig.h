#pragma once

#include <functional>
#include <string>

#include "Model.h"

namespace modelgen {

struct Pose {
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1, 1, 1};
};

// Samples `poseAt(joint, restTranslation, t)` at `keys` evenly spaced times from
// 0 to `duration` into one translation, rotation and scale channel per joint.
// Loops should return the same pose at 0 and at `duration`.
using PoseFunction = std::function<Pose(int joint, Vec3 rest, float t)>;
Animation sampleSkeleton(const std::string& name, const std::vector<Joint>& joints, float duration, int keys,
                         const PoseFunction& poseAt);

// A loudspeaker thump: joint 0 is the box, which squashes a little; every
// other joint is a cone that kicks out and settles within one beat.
Animation pumpingCabinet(const std::vector<Joint>& joints, float beat);

// Rest placement of a joint in model coordinates.
Transform jointWorld(const std::vector<Joint>& joints, int joint);

}  // namespace modelgen
