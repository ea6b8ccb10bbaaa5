#include "scene/SceneObject.h"

#include "driver/RaylibException.h"
#include "scene/ObjectMath.h"

namespace {

// raylib's own IsModelValid also demands GPU bone buffers, which skinned
// models never get while skinning runs on the CPU.
bool isModelReady(const Model& model)
{
    return model.meshes != nullptr && model.materials != nullptr && model.meshMaterial != nullptr &&
           model.meshCount > 0 && model.materialCount > 0;
}

Vector3 evaluate3(const AnimatedVector& values, const FrameContext& frame)
{
    return {evaluate(values[0], frame), evaluate(values[1], frame), evaluate(values[2], frame)};
}

}  // namespace

SceneObject::SceneObject(const SceneObjectDescription& description, const FrameContext& frame)
    : model_(LoadModel(description.modelFile.c_str()))
{
    if (!isModelReady(model_)) {
        if (model_.meshCount > 0 || model_.materialCount > 0) UnloadModel(model_);
        throw raylib::RaylibException("Failed to load Model from " + description.modelFile);
    }
    animations_ = LoadModelAnimations(description.modelFile.c_str(), &animationCount_);
    if (animations_ == nullptr) animationCount_ = 0;

    const bool hasTextures = description.textures && !description.textures->empty();
    const Texture2D& texture = hasTextures ? *description.textures->front() : *frame.defaultTexture;
    for (int i = 0; i < model_.materialCount; ++i) {
        model_.materials[i].maps[MATERIAL_MAP_DIFFUSE].texture = texture;
        model_.materials[i].shader = *frame.shader;
    }
    description_ = description;
}

SceneObject::SceneObject(SceneObject&& other) noexcept
    : animations_(other.animations_),
      animationCount_(other.animationCount_),
      model_(other.model_),
      description_(std::move(other.description_))
{
    other.animations_ = nullptr;
    other.animationCount_ = 0;
    const Matrix transform = other.model_.transform;
    other.model_ = Model{};
    other.model_.transform = transform;
    if (other.description_.textures) other.description_.textures->clear();
}

SceneObject::~SceneObject()
{
    if (model_.meshCount > 0 || model_.materialCount > 0) UnloadModel(model_);
    if (animations_ != nullptr) UnloadModelAnimations(animations_, animationCount_);
}

void SceneObject::UpdateAndDraw(const FrameContext& frame)
{
    Update(frame);
    Draw(frame);
}

void SceneObject::Update(const FrameContext& frame)
{
    const Vector3 rotation = evaluate3(description_.rotation, frame);
    const Vector3 position = evaluate3(description_.position, frame);
    const Vector3 offset = evaluate3(description_.offset, frame);
    const Vector3 scale = evaluate3(description_.scale, frame);
    const Vector3 translation{position.x + offset.x, position.y + offset.y, position.z + offset.z};
    model_.transform = objectTransform(rotation, translation, scale);

    const float milliseconds = frame.musicSeconds * 1000.0f;
    for (int i = 0; i < animationCount_; ++i) {
        const ModelAnimation& animation = animations_[i];
        if (animation.keyframeCount <= 0) continue;
        const int keyframe = animationFrame(milliseconds, animation.keyframeCount);
        UpdateModelAnimation(model_, animation, static_cast<float>(keyframe));
    }

    const auto& textures = description_.textures;
    if (model_.materialCount > 0 && textures && !textures->empty()) {
        const int index = truncated(evaluate(description_.textureIndex, frame));
        // An index outside the list keeps the slide that is showing.
        if (index >= 0 && index < static_cast<int>(textures->size())) showTexture(*(*textures)[index]);
    }
}

void SceneObject::Draw(const FrameContext& frame)
{
    const int paletteOffset = truncated(evaluate(description_.paletteOffset, frame));
    SetShaderValue(*frame.shader, frame.paletteOffsetLocation, &paletteOffset, SHADER_UNIFORM_INT);

    DrawModel(model_, Vector3{0.0f, 0.0f, 0.0f}, 1.0f, WHITE);
}

void SceneObject::showTexture(const Texture2D& texture)
{
    for (int i = 0; i < model_.materialCount; ++i) model_.materials[i].maps[MATERIAL_MAP_DIFFUSE].texture = texture;
}
