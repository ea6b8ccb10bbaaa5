#pragma once

#include "scene/SceneObject.h"

#include <raylib.h>

#include <vector>

// How close the eye comes to the world's geometry, and whether it sits inside
// a model, for objects already posed for the frame. Pure CPU.
struct EyeClearance {
    double nearest = 0.0;      // distance from the eye to the nearest triangle
    int nearestObject = -1;    // its object's index
    double nearestSize = 0.0;  // the diagonal of that object's bounding box
    int insideObject = -1;     // the object whose solid encloses the eye, or -1
};

EyeClearance eyeClearance(const std::vector<SceneObject>& objects, Vector3 eye);
