#pragma once

#include "driver/FrameContext.h"
#include "sync/AnimatedValue.h"

#include <raylib.h>

#include <array>

// Flies the camera on six tracks: a world target and the eye's offset from it.
struct CameraRig {
    Camera3D* camera = nullptr;
    std::array<AnimatedValue, 3> position;  // offset from the target
    std::array<AnimatedValue, 3> target;
};

Camera3D initialCamera();

// Moves the camera to where the tracks say at the frame's row.
void updateCamera(const CameraRig& rig, const FrameContext& frame);

// The eye position the lighting uses; uploaded before the frame is drawn, so
// the shader sees the previous frame's camera.
void uploadViewPosition(const Shader& shader, const Camera3D& camera);
