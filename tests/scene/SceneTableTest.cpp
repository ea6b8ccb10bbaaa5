// The rules the scene table keeps: what stands together stays together, each
// colour of the crowd dances to its own track, only the big screen shows
// slides, and every track the scene reads is in the compiled table.
#include "scene/SceneTable.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {

// A value as the rules compare it: its constant, or the name of its track.
std::string describe(const AnimatedValue& value)
{
    if (const float* constant = std::get_if<float>(&value)) return std::to_string(*constant);
    return std::string("track ") + std::get<track*>(value)->name;
}

std::string describe(const AnimatedVector& vector)
{
    return describe(vector[0]) + ", " + describe(vector[1]) + ", " + describe(vector[2]);
}

struct SceneTable : ::testing::Test {
    // A device without tracks makes one for every name asked; none of the
    // names has a track file beside the test.
    device* empty = sync_new_device("no-such-base");
    std::array<Texture2D, 9> slideTextures{};
    SlideList slides{};
    std::vector<SceneObjectDescription> table;

    void SetUp() override
    {
        ASSERT_NE(empty, nullptr);
        for (std::size_t i = 0; i < slides.size(); ++i) slides[i] = &slideTextures[i];
        table = sceneTable(empty, lookUpSceneTracks(empty), slides);
    }

    std::vector<const SceneObjectDescription*> rowsOf(const std::string& model) const
    {
        std::vector<const SceneObjectDescription*> rows;
        for (const SceneObjectDescription& row : table)
            if (row.modelFile == model) rows.push_back(&row);
        return rows;
    }

    const SceneObjectDescription& only(const std::string& model) const
    {
        const std::vector<const SceneObjectDescription*> rows = rowsOf(model);
        EXPECT_EQ(rows.size(), 1u) << model;
        return *rows.at(0);
    }
};

// A planet's parts and everything standing on it share one place, so a
// new key or constant moves them together.
TEST_F(SceneTable, WhatStandsTogetherSharesOnePlace)
{
    ASSERT_EQ(table.size(), 24u);
    const SceneObjectDescription& music = only("music.glb");
    for (const char* model :
         {"music_planet.glb", "music_audience_r.glb", "music_audience_g.glb", "music_audience_b.glb"})
        for (const SceneObjectDescription* row : rowsOf(model))
            EXPECT_EQ(describe(row->position), describe(music.position)) << model;

    const SceneObjectDescription& show = only("show.glb");
    const SceneObjectDescription& screen = only("show_bigscreen.glb");
    EXPECT_EQ(describe(screen.position), describe(show.position));
    EXPECT_EQ(describe(screen.rotation), describe(show.rotation)) << "the screen turns with its planet";

    // The sign rides the ship: the ship's place, its own offset from it.
    EXPECT_EQ(describe(only("orvalle.glb").position), describe(only("ship.glb").position));
    EXPECT_EQ(describe(only("ship.glb").position), "track ship:x, track ship:y, track ship:z");
}

TEST_F(SceneTable, EachColourOfTheCrowdDancesToItsOwnTrack)
{
    const std::map<std::string, std::string> tracks = {{"music_audience_r.glb", "track crowd:1"},
                                                       {"music_audience_g.glb", "track crowd:2"},
                                                       {"music_audience_b.glb", "track crowd:3"}};
    std::size_t dancers = 0;
    for (const auto& [model, track] : tracks)
        for (const SceneObjectDescription* row : rowsOf(model)) {
            EXPECT_EQ(describe(row->scale), track + ", " + track + ", " + track) << model;
            ++dancers;
        }
    EXPECT_EQ(dancers, 11u);
}

TEST_F(SceneTable, OnlyTheBigScreenShowsSlidesAndOnlyTheMusicPlanetShiftsItsColours)
{
    for (const SceneObjectDescription& row : table) {
        SCOPED_TRACE(row.modelFile);
        const bool screen = row.modelFile == "show_bigscreen.glb";
        ASSERT_EQ(row.textures.has_value(), screen);
        if (screen) {
            EXPECT_EQ(*row.textures, std::vector<const Texture2D*>(slides.begin(), slides.end()));
            EXPECT_EQ(describe(row.textureIndex), "track show:index");
        } else {
            EXPECT_EQ(describe(row.textureIndex), describe(AnimatedValue{}));
        }
        const bool planet = row.modelFile == "music_planet.glb";
        EXPECT_EQ(describe(row.paletteOffset), planet ? "track palette" : describe(AnimatedValue{}));
    }
}

// A misspelt name would silently read 0: every name the intro asks for must
// already be in the compiled table, so no lookup creates a track.
TEST_F(SceneTable, FindsEveryTrackInTheCompiledTable)
{
    std::vector<track> decoded = read_track_table(embedded_track_table_len);
    device* shipped = sync_new_device("no-such-base");
    ASSERT_NE(shipped, nullptr);
    ASSERT_EQ(sync_install_tracks(shipped, decoded.data(), decoded.size()), 0);
    sceneTable(shipped, lookUpSceneTracks(shipped), slides);
    EXPECT_EQ(shipped->track_count, decoded.size());
    EXPECT_EQ(empty->track_count, 30u) << "the scene reads 30 tracks";
}

}  // namespace
