#pragma once

#include "driver/FrameContext.h"
#include "sync/AnimatedValue.h"

#include <raylib.h>

#include <array>

// The scene's one point light and the shader uniforms it writes.
struct SceneLight {
    std::array<AnimatedValue, 3> position;
    std::array<AnimatedValue, 4> color;
    int enabledLocation = -1;  // the shader has no such member; looked up, never written
    int typeLocation = -1;
    int positionLocation = -1;
    int targetLocation = -1;  // a point light never reads its target
    int colorLocation = -1;
};

// Looks up the light's uniforms as element `lightCounter` of the shader's
// light array and counts it.
void bindLightUniforms(SceneLight& light, const Shader& shader, int& lightCounter);

// Writes the light at the frame's row, before the first object is drawn.
void updateLight(const SceneLight& light, const FrameContext& frame);
