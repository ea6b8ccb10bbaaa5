#pragma once

#include "assets/Catalogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What each catalogue model is made of, as the loaders must find it. The
// tests run over the catalogue, so a model without facts here fails them.
struct ModelFacts {
    std::string_view file;
    std::size_t meshes;
    std::vector<std::string> materials;
    std::size_t joints;    // 0: no skin
    std::size_t channels;  // of the one animation; 0: none
    float duration;        // seconds
    // The animation moves a node, not a skin: raylib loads none.
    bool nodeAnimation = false;
};

inline const std::vector<std::string> paletteOnly{"palette"};

inline const ModelFacts modelFacts[] = {
    {"orvalle.glb", 1, paletteOnly, 0, 0, 0},
    {"entrance.glb", 8, {"palette", "palette.001", "palette.002"}, 0, 0, 0},
    {"merch.glb", 7, paletteOnly, 29, 87, 0.85f},
    {"funtours.glb", 4, paletteOnly, 3, 9, 2.0f},
    {"kiosk.glb", 8, paletteOnly, 0, 0, 0},
    {"music.glb", 7, paletteOnly, 3, 9, 0.45f},
    {"music_planet.glb", 1, paletteOnly, 0, 0, 0},
    {"dinner.glb", 5, paletteOnly, 0, 0, 0},
    {"music_audience_b.glb", 2, paletteOnly, 0, 0, 0},
    {"music_audience_g.glb", 2, paletteOnly, 0, 0, 0},
    {"music_audience_r.glb", 2, paletteOnly, 0, 0, 0},
    {"show.glb", 4, paletteOnly, 2, 6, 0.45f},
    {"show_bigscreen.glb", 1, paletteOnly, 0, 0, 0},
    {"prizegiving.glb", 8, paletteOnly, 0, 0, 0},
    {"merch_tolvo.glb", 1, paletteOnly, 0, 1, 0.4f, true},
    {"ship.glb", 1, paletteOnly, 0, 0, 0},
};

inline const ModelFacts* factsOf(std::string_view file)
{
    for (const ModelFacts& facts : modelFacts)
        if (facts.file == file) return &facts;
    return nullptr;
}

inline std::vector<std::string> catalogueModels()
{
    const auto names = catalogue::models();
    return {names.begin(), names.end()};
}

// A test name from a file name: "music_audience_r.glb" -> "musicXaudienceXr".
inline std::string testNameOf(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(0, info.param.find('.'));
    for (char& c : name)
        if (c == '_') c = 'X';
    return name;
}
