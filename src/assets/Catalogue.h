#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Every file the asset store serves, in the store's order: the one list from
// which the build takes the generators' outputs and the store's table
// (cmake/Catalogue.cmake reads the names below, one entry a line), and the
// intro its textures and the big screen's slides.
namespace catalogue {

struct File {
    std::string_view name;
    // A picture's place in the order the intro loads the textures.
    int texture = -1;
    // A picture's place on the big screen's slide list ("show:index").
    int slide = -1;

    constexpr bool isModel() const { return name.ends_with(".glb"); }
    constexpr bool isPicture() const { return name.ends_with(".png"); }
};

// A name, and for a picture its texture place and its slide place.
// clang-format off
inline constexpr File files[] = {
    {"orvalle.glb"},
    {"entrance.glb"},
    {"palette.png", 0},
    {"merch.glb"},
    {"funtours.glb"},
    {"kiosk.glb"},
    {"music.glb"},
    {"music_planet.glb"},
    {"dinner.glb"},
    {"music_audience_b.glb"},
    {"music_audience_g.glb"},
    {"music_audience_r.glb"},
    {"show.glb"},
    {"show_bigscreen.glb"},
    {"prizegiving.glb"},
    {"info.png",      1, 8},
    {"demo.png",      3, 7},
    {"gamedev.png",   8, 6},
    {"gfx.png",       4, 1},
    {"lowres.png",    5, 2},
    {"photo.png",     9, 0},
    {"streaming.png", 6, 3},
    {"tracked.png",   7, 4},
    {"anim.png",      2, 5},
    {"merch_tolvo.glb"},
    {"ship.glb"},
};
// clang-format on

constexpr std::size_t count(bool (File::*kind)() const)
{
    return std::size_t(
        std::count_if(std::begin(files), std::end(files), [&](const File& f) { return (f.*kind)(); }));
}

inline constexpr std::size_t modelCount = count(&File::isModel);
inline constexpr std::size_t pictureCount = count(&File::isPicture);
inline constexpr std::size_t slideCount = std::size_t(
    std::count_if(std::begin(files), std::end(files), [](const File& f) { return f.slide >= 0; }));

// The models in the store's order, which is also the order the model
// generator makes them in.
constexpr std::array<std::string_view, modelCount> models()
{
    std::array<std::string_view, modelCount> names{};
    std::size_t next = 0;
    for (const File& f : files)
        if (f.isModel()) names[next++] = f.name;
    return names;
}

// The pictures in the order the intro loads them as textures.
constexpr std::array<std::string_view, pictureCount> textures()
{
    std::array<std::string_view, pictureCount> names{};
    for (const File& f : files)
        if (f.isPicture()) names[std::size_t(f.texture)] = f.name;
    return names;
}

// The big screen's slides in "show:index" order.
constexpr std::array<std::string_view, slideCount> slides()
{
    std::array<std::string_view, slideCount> names{};
    for (const File& f : files)
        if (f.slide >= 0) names[std::size_t(f.slide)] = f.name;
    return names;
}

constexpr bool holds(std::string_view name)
{
    return std::any_of(std::begin(files), std::end(files), [&](const File& f) { return f.name == name; });
}

// The invitation: the last slide, and the picture that closes the show.
inline constexpr std::string_view closingPicture = slides().back();

// The palette strip: the one picture that is not a slide, the material
// texture of every model that shows no slides.
constexpr std::string_view findPaletteStrip()
{
    for (const File& f : files)
        if (f.isPicture() && f.slide < 0) return f.name;
    return {};
}
inline constexpr std::string_view paletteStrip = findPaletteStrip();

// Every file is a model or a picture; the pictures' texture places and the
// slide places each count up from 0 without a gap or a repeat; only
// pictures are slides, and all of them but the palette strip.
constexpr bool wellFormed()
{
    std::array<int, std::size(files)> textureUses{}, slideUses{};
    for (const File& f : files) {
        if (f.isModel() == f.isPicture()) return false;
        if (f.isModel() && (f.texture >= 0 || f.slide >= 0)) return false;
        if (f.isPicture() && (f.texture < 0 || std::size_t(f.texture) >= pictureCount)) return false;
        if (f.slide >= int(slideCount)) return false;
        if (f.texture >= 0) ++textureUses[std::size_t(f.texture)];
        if (f.slide >= 0) ++slideUses[std::size_t(f.slide)];
    }
    for (std::size_t i = 0; i < pictureCount; ++i)
        if (textureUses[i] != 1) return false;
    for (std::size_t i = 0; i < slideCount; ++i)
        if (slideUses[i] != 1) return false;
    return slideCount + 1 == pictureCount;
}
static_assert(wellFormed());

}  // namespace catalogue
