/*
 * Finds textures by file name: the name's place in the catalogue is also its place in holders_.
 * slides() returns pointers into those holders, so the list must not outlive this object.
 */
#include "driver/Textures.h"

#include <stdexcept>
#include <string>

const TextureHolder& Textures::named(std::string_view file) const
{
    const auto names = catalogue::textures();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == file) return holders_[i];
    throw std::out_of_range("no texture " + std::string(file));
}

SlideList Textures::slides() const
{
    SlideList list{};
    static_assert(std::tuple_size_v<SlideList> == catalogue::slideCount);
    const auto names = catalogue::slides();
    for (std::size_t i = 0; i < names.size(); ++i) list[i] = &named(names[i]).texture();
    return list;
}
