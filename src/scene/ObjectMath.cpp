#include "scene/ObjectMath.h"

#include <raymath.h>

#include <algorithm>
#include <cmath>

Matrix objectTransform(Vector3 rotation, Vector3 translation, Vector3 scale)
{
    const Matrix rotated = MatrixRotateXYZ(rotation);
    const Matrix placed =
        MatrixMultiply(rotated, MatrixTranslate(translation.x, translation.y, translation.z));
    return MatrixMultiply(placed, MatrixScale(scale.x, scale.y, scale.z));
}

int animationFrame(float milliseconds, int keyframeCount)
{
    // 1000/60 as a float: one key frame every 1/60 s of music.
    const float period = 16.666666f * static_cast<float>(keyframeCount);
    float t = std::fmod(milliseconds, period);
    if (!std::isfinite(t)) return 0;
    if (t < 0.0f) t += period;  // times before the music wrap into the loop
    const int frame = static_cast<int>((t / period) * static_cast<float>(keyframeCount));
    return std::min(frame, keyframeCount - 1);  // rounding can land on the count
}
