/*
 * Compiles a shader from source text and unloads it with the holder.
 */
#include "driver/ShaderHolder.h"

ShaderHolder::ShaderHolder(const char* vertexText, const char* fragmentText)
    : shader_(LoadShaderFromMemory(vertexText, fragmentText))
{
}

ShaderHolder::~ShaderHolder()
{
    if (shader_.locs != nullptr) UnloadShader(shader_);
}
