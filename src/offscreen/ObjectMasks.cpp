/*
 * Renders the objects with a shader that ignores light and texture and writes one flat colour,
 * whose red channel carries the object's index + 1. The depth test leaves the nearest object in
 * each pixel, and the image is then read back and reduced to its red bytes. One material serves
 * all meshes, with only its colour changing between objects. The constructor needs an open raylib
 * window, as it creates GPU resources.
 */
#include "offscreen/ObjectMasks.h"

#include "scene/SceneProjection.h"

#include <rlgl.h>

#include <stdexcept>

namespace {

// raylib keeps this many maps per material (its MAX_MATERIAL_MAPS, set in rmodels.c).
constexpr std::size_t materialMapCount = 12;

const char* flatVertexShader = R"(#version 330
in vec3 vertexPosition;
uniform mat4 mvp;
void main() { gl_Position = mvp * vec4(vertexPosition, 1.0); }
)";

const char* flatFragmentShader = R"(#version 330
uniform vec4 colDiffuse;
out vec4 finalColor;
void main() { finalColor = colDiffuse; }
)";

}  // namespace

ObjectMasks::ObjectMasks(int width, int height)
    : width_(width), height_(height), shader_(LoadShaderFromMemory(flatVertexShader, flatFragmentShader)),
      target_(LoadRenderTexture(width, height)), maps_(materialMapCount)
{
    // The destructor does not run when a constructor throws, so both resources are released here
    // first.
    if (!IsShaderValid(shader_) || !IsRenderTextureValid(target_)) {
        UnloadRenderTexture(target_);
        UnloadShader(shader_);
        throw std::runtime_error("cannot set up the object masks");
    }
    maps_[MATERIAL_MAP_DIFFUSE].texture =
        Texture2D{rlGetTextureIdDefault(), 1, 1, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    material_.shader = shader_;
    // The material points into the vector's storage, so maps_ must not be resized afterwards.
    material_.maps = maps_.data();
}

ObjectMasks::~ObjectMasks()
{
    UnloadRenderTexture(target_);
    UnloadShader(shader_);
}

std::vector<std::uint8_t> ObjectMasks::draw(const std::vector<SceneObject>& objects, const Camera3D& camera)
{
    BeginTextureMode(target_);
    // BLANK is zero in every channel, so uncovered pixels read back as 0, no object.
    ClearBackground(BLANK);
    beginSceneMode3D(camera);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Model& model = objects[i].model();
        // The number has to fit in one byte, which allows for 255 objects.
        maps_[MATERIAL_MAP_DIFFUSE].color = Color{static_cast<unsigned char>(i + 1), 0, 0, 255};
        for (int m = 0; m < model.meshCount; ++m) DrawMesh(model.meshes[m], material_, model.transform);
    }
    EndMode3D();
    EndTextureMode();

    Image image = LoadImageFromTexture(target_.texture);
    ImageFlipVertical(&image);  // render textures come back bottom row first
    // Fixes the layout at four bytes per pixel, so that the red byte of pixel p is at 4 * p.
    ImageFormat(&image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* pixels = static_cast<const std::uint8_t*>(image.data);
    std::vector<std::uint8_t> owners(static_cast<std::size_t>(width_) * height_);
    for (std::size_t p = 0; p < owners.size(); ++p) owners[p] = pixels[4 * p];
    UnloadImage(image);
    return owners;
}
