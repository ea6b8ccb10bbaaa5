/*
 * Owns one texture from load to unload; copying is deleted so that it is unloaded once.
 */
#pragma once

#include <raylib.h>

class TextureHolder {
public:
    explicit TextureHolder(const char* fileName);
    ~TextureHolder();
    TextureHolder(const TextureHolder&) = delete;
    TextureHolder& operator=(const TextureHolder&) = delete;

    const Texture2D& texture() const { return texture_; }

private:
    Texture2D texture_;
};
