#include "scene/SceneObject.h"

#include "assets/AssetStore.h"
#include "driver/RaylibException.h"
#include "scene/ObjectMath.h"

#include <rlgl.h>

#include <cstdlib>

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

// raylib 6.0's UnloadModel leaves the skinning pose and bone matrices of a
// skinned model behind; they come from its calloc, so free() is right.
void unloadModel(Model& model)
{
    UnloadModel(model);
    std::free(model.currentPose);
    std::free(model.boneMatrices);
}

// raylib 6.0 uploads the posed normals into the colour buffer's slot, so
// lighting would keep the rest pose's normals; put them where they belong.
// Our meshes have no colour buffer, so raylib's own upload goes to buffer 0:
// desktop GL ignores it, WebGL logs "bufferSubData: no buffer" for each
// skinned mesh a frame.
void uploadPosedNormals(const Model& model)
{
    for (int i = 0; i < model.meshCount; ++i) {
        const Mesh& mesh = model.meshes[i];
        const unsigned int normalBuffer = mesh.vboId[RL_DEFAULT_SHADER_ATTRIB_LOCATION_NORMAL];
        if (mesh.animNormals == nullptr || normalBuffer == 0) continue;
        rlUpdateVertexBuffer(normalBuffer, mesh.animNormals,
                             mesh.vertexCount * 3 * static_cast<int>(sizeof(float)), 0);
    }
}

// A model the asset store does not have stands in as a unit cube with one
// default material, so the show goes on without it. raylib 6.0 no longer
// makes that cube itself: it returns a model without meshes. A model the
// store has but could not load (out of memory, say) is a failure.
Model loadModelOrCube(const char* fileName)
{
    Model model = LoadModel(fileName);
    if (isModelReady(model) || holdsEmbeddedFile(fileName)) return model;
    if (model.meshCount > 0 || model.materialCount > 0) unloadModel(model);
    return LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 1.0f));
}

}  // namespace

SceneObject::SceneObject(const SceneObjectDescription& description, const FrameContext& frame)
    : model_(loadModelOrCube(description.modelFile.c_str()))
{
    if (!isModelReady(model_)) {
        if (model_.meshCount > 0 || model_.materialCount > 0) unloadModel(model_);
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
    : animations_(other.animations_), animationCount_(other.animationCount_), model_(other.model_),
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
    if (model_.meshCount > 0 || model_.materialCount > 0) unloadModel(model_);
    if (animations_ != nullptr) UnloadModelAnimations(animations_, animationCount_);
}

void SceneObject::UpdateAndDraw(const FrameContext& frame)
{
    update(frame);
    draw(frame);
}

void SceneObject::update(const FrameContext& frame)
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
    if (animationCount_ > 0) uploadPosedNormals(model_);

    const auto& textures = description_.textures;
    if (model_.materialCount > 0 && textures && !textures->empty()) {
        const int index = truncated(evaluate(description_.textureIndex, frame));
        // An index outside the list keeps the slide that is showing.
        if (index >= 0 && index < static_cast<int>(textures->size())) showTexture(*(*textures)[index]);
    }
}

void SceneObject::draw(const FrameContext& frame)
{
    const int paletteOffset = truncated(evaluate(description_.paletteOffset, frame));
    SetShaderValue(*frame.shader, frame.paletteOffsetLocation, &paletteOffset, SHADER_UNIFORM_INT);

    DrawModel(model_, Vector3{0.0f, 0.0f, 0.0f}, 1.0f, WHITE);
}

void SceneObject::showTexture(const Texture2D& texture)
{
    for (int i = 0; i < model_.materialCount; ++i)
        model_.materials[i].maps[MATERIAL_MAP_DIFFUSE].texture = texture;
}
