#pragma once

#include <raylib.h>
#include <rlgl.h>

// The scene is seen from 0.01 to 1000 units in front of the eye; the fog has
// dimmed everything to black before the far plane. raylib 6.0's own planes
// are 0.05 and 4000, and BeginMode3D reads whatever rlgl holds, so every 3-D
// pass sets ours first.
inline constexpr double sceneNearPlane = 0.01;
inline constexpr double sceneFarPlane = 1000.0;

inline void beginSceneMode3D(const Camera3D& camera)
{
    rlSetClipPlanes(sceneNearPlane, sceneFarPlane);
    BeginMode3D(camera);
}
