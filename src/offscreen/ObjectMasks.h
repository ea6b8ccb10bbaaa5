#pragma once

#include "scene/SceneObject.h"

#include <raylib.h>

#include <cstdint>
#include <vector>

// Which scene object each pixel of a frame shows: every object drawn in a
// flat colour of its own, with depth, off screen, through the frame's camera.
class ObjectMasks {
public:
    ObjectMasks(int width, int height);
    ObjectMasks(const ObjectMasks&) = delete;
    ObjectMasks& operator=(const ObjectMasks&) = delete;
    ~ObjectMasks();

    // Per pixel, top row first: 0 for no object, else the object's index + 1.
    // The objects must already be posed for the frame (their Update ran).
    std::vector<std::uint8_t> draw(const std::vector<SceneObject>& objects, const Camera3D& camera);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    Shader shader_{};
    RenderTexture2D target_{};
    std::vector<MaterialMap> maps_;
    Material material_{};
};
