#pragma once

#include "driver/FrameContext.h"
#include "scene/SceneObjectDescription.h"

#include <raylib.h>

// A placed, animated and lit model. Owns its model and animations, never the
// shader or the textures its materials show.
class SceneObject {
public:
    SceneObject(const SceneObjectDescription& description, const FrameContext& frame);
    SceneObject(SceneObject&& other) noexcept;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    SceneObject& operator=(SceneObject&&) = delete;
    ~SceneObject();

    // Between BeginMode3D and EndMode3D, after the frame's light is written.
    void UpdateAndDraw(const FrameContext& frame);

    // The two halves of UpdateAndDraw: the frame's CPU work (transform,
    // pose, slide), then the palette shift and the draw.
    void update(const FrameContext& frame);
    void draw(const FrameContext& frame);

    const Model& model() const { return model_; }
    int animationCount() const { return animationCount_; }
    const ModelAnimation* animations() const { return animations_; }

private:
    void showTexture(const Texture2D& texture);

    ModelAnimation* animations_ = nullptr;
    int animationCount_ = 0;
    Model model_{};
    SceneObjectDescription description_;
};
