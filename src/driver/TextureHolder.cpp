/*
 * Loads a texture file and owns the result; an id of 0 marks a failed load and makes the
 * constructor throw.
 */
#include "driver/TextureHolder.h"

#include "driver/RaylibException.h"

#include <string>

TextureHolder::TextureHolder(const char* fileName) : texture_(LoadTexture(fileName))
{
    if (texture_.id == 0)
        throw raylib::RaylibException(std::string("Failed to load Texture from file: ") + fileName);
}

TextureHolder::~TextureHolder()
{
    if (texture_.id != 0) UnloadTexture(texture_);
}
