/*
 * Connects a light's tracks to one element of a shader's light array. bindLightUniforms must run
 * first with the same shader, because updateLight writes through the locations it stored.
 */
#include "scene/SceneLight.h"

namespace {

// A named constant because SetShaderValue takes the value's address.
constexpr int lightPoint = 1;

}  // namespace

void bindLightUniforms(SceneLight& light, const Shader& shader, int& lightCounter)
{
    // A counter of 0 looks up "lights[0].enabled"; a name the shader lacks gives -1.
    light.enabledLocation = GetShaderLocation(shader, TextFormat("lights[%i].enabled", lightCounter));
    light.typeLocation = GetShaderLocation(shader, TextFormat("lights[%i].type", lightCounter));
    light.positionLocation = GetShaderLocation(shader, TextFormat("lights[%i].position", lightCounter));
    light.targetLocation = GetShaderLocation(shader, TextFormat("lights[%i].target", lightCounter));
    light.colorLocation = GetShaderLocation(shader, TextFormat("lights[%i].color", lightCounter));
    ++lightCounter;
}

void updateLight(const SceneLight& light, const FrameContext& frame)
{
    const Shader& shader = *frame.shader;
    const Vector3 position{evaluate(light.position[0], frame), evaluate(light.position[1], frame),
                           evaluate(light.position[2], frame)};
    // The colour goes to the shader as four floats just as the tracks give them, without clamping.
    const Vector4 color{evaluate(light.color[0], frame), evaluate(light.color[1], frame),
                        evaluate(light.color[2], frame), evaluate(light.color[3], frame)};
    SetShaderValue(shader, light.typeLocation, &lightPoint, SHADER_UNIFORM_INT);
    SetShaderValue(shader, light.positionLocation, &position, SHADER_UNIFORM_VEC3);
    SetShaderValue(shader, light.colorLocation, &color, SHADER_UNIFORM_VEC4);
}
