#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Mesh.h"

namespace modelgen {

// One glTF primitive, in its own mesh and node.
struct Part {
    std::string name;
    Mesh mesh;
    int material = 0;
    bool skinned = false;
    // Texture coordinates from the position instead of the palette band (the big screen).
    std::function<std::pair<float, float>(Vec3)> uvAt;
};

// A joint with its rest placement relative to its parent; parents come first.
struct Joint {
    std::string name;
    int parent = -1;
    Vec3 rest;
    Quat restRotation{};
};

enum class Path { Translation, Rotation, Scale };

// Key values of one animated property, one entry per key time of its animation.
struct Channel {
    bool targetsJoint = true;  // otherwise the node of part `target`
    int target = 0;
    Path path = Path::Translation;
    std::vector<Vec3> vectors;  // translation or scale keys
    std::vector<Quat> rotations;
};

struct Animation {
    std::string name;
    std::vector<float> times;
    std::vector<Channel> channels;
};

struct Model {
    std::string fileName;
    std::vector<std::string> materials{"palette"};
    std::vector<Part> parts;
    std::vector<Joint> joints;  // one skin when not empty; joint 0 is the root
    std::vector<Animation> animations;

    Part& addPart(std::string name, Mesh mesh, int material = 0)
    {
        parts.push_back({std::move(name), std::move(mesh), material, false, {}});
        return parts.back();
    }
    std::size_t triangleCount() const
    {
        std::size_t n = 0;
        for (auto& p : parts) n += p.mesh.size();
        return n;
    }
};

}  // namespace modelgen
