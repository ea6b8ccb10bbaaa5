#pragma once

#include "assets/Catalogue.h"
#include "driver/TextureHolder.h"
#include "scene/SceneTable.h"

#include <array>
#include <string_view>
#include <utility>

// The catalogue's pictures as textures, loaded in its texture order; the
// array releases them in reverse, also when a load fails part way.
class Textures {
public:
    Textures() : holders_(load(std::make_index_sequence<catalogue::pictureCount>())) {}

    const TextureHolder& named(std::string_view file) const;
    const TextureHolder& paletteStrip() const { return named(catalogue::paletteStrip); }
    const TextureHolder& closingPicture() const { return named(catalogue::closingPicture); }
    // The big screen's slides in "show:index" order.
    SlideList slides() const;

private:
    using Holders = std::array<TextureHolder, catalogue::pictureCount>;

    // The catalogue's names are literals, so their views end in a zero.
    template <std::size_t... I>
    static Holders load(std::index_sequence<I...>)
    {
        return {TextureHolder(catalogue::textures()[I].data())...};
    }

    Holders holders_;
};
