#pragma once

#include "sync/AnimatedValue.h"

#include <raylib.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

using AnimatedVector = std::array<AnimatedValue, 3>;

// One row of the scene table: a model and the fourteen values that place it.
// Every value starts as the constant 0, scale included.
struct SceneObjectDescription {
    std::string modelFile;
    AnimatedVector position;
    AnimatedVector rotation;
    AnimatedVector scale;
    AnimatedVector offset;
    AnimatedValue paletteOffset;
    AnimatedValue textureIndex;
    // When present, the materials show these textures instead of the palette.
    std::optional<std::vector<const Texture2D*>> textures;
};
