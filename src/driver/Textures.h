#pragma once

#include "driver/TextureHolder.h"

// The ten images, loaded in this order and released in reverse.
struct Textures {
    TextureHolder palette{"palette.png"};
    TextureHolder info{"info.png"};
    TextureHolder anim{"anim.png"};
    TextureHolder demo{"demo.png"};
    TextureHolder gfx{"gfx.png"};
    TextureHolder lowres{"lowres.png"};
    TextureHolder streaming{"streaming.png"};
    TextureHolder tracked{"tracked.png"};
    TextureHolder gamedev{"gamedev.png"};
    TextureHolder photo{"photo.png"};
};
