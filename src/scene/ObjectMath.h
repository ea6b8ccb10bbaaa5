#pragma once

#include <raylib.h>

// Rotate about x, y and z, translate, then scale about the world origin: the
// scale also moves the object, which is how the audience pulses outward.
Matrix objectTransform(Vector3 rotation, Vector3 translation, Vector3 scale);

// The key frame an animation of `keyframeCount` frames, looping every
// keyframeCount / 60 s, shows at `milliseconds` of music: always one of
// 0 .. keyframeCount - 1, negative times included.
int animationFrame(float milliseconds, int keyframeCount);

// Integer uniforms and indices take the evaluated value truncated toward zero.
inline int truncated(float value)
{
    return static_cast<int>(value);
}
