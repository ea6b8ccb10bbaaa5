/*
 * Sets up the camera and, for a given frame, places it from its tracks and passes its eye position
 * to the shader.
 */
#include "scene/CameraRig.h"

Camera3D initialCamera()
{
    Camera3D camera{};
    camera.position = Vector3{0.0f, 0.0f, 160.0f};
    camera.target = Vector3{0.0f, 0.0f, 0.0f};
    camera.up = Vector3{0.0f, 1.0f, 0.0f};
    camera.fovy = 45.0f;
    camera.projection = CAMERA_PERSPECTIVE;
    return camera;
}

void updateCamera(const CameraRig& rig, const FrameContext& frame)
{
    const Vector3 target{evaluate(rig.target[0], frame), evaluate(rig.target[1], frame),
                         evaluate(rig.target[2], frame)};
    const Vector3 offset{evaluate(rig.position[0], frame), evaluate(rig.position[1], frame),
                         evaluate(rig.position[2], frame)};
    rig.camera->target = target;
    // The offset is added to the target, so moving the target alone carries the eye along: target
    // x 10 with offset z 160 puts the eye at (10, 0, 160).
    rig.camera->position = Vector3{target.x + offset.x, target.y + offset.y, target.z + offset.z};
}

void uploadViewPosition(const Shader& shader, const Camera3D& camera)
{
    SetShaderValue(shader, shader.locs[SHADER_LOC_VECTOR_VIEW], &camera.position, SHADER_UNIFORM_VEC3);
}
