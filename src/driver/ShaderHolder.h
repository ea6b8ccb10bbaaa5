#pragma once

#include <raylib.h>

// No readiness test: a shader that fails to compile falls back to raylib's
// default shader, and the intro still runs unlit.
class ShaderHolder {
public:
    ShaderHolder(const char* vertexText, const char* fragmentText);
    ~ShaderHolder();
    ShaderHolder(const ShaderHolder&) = delete;
    ShaderHolder& operator=(const ShaderHolder&) = delete;

    Shader& shader() { return shader_; }
    const Shader& shader() const { return shader_; }

private:
    Shader shader_;
};
