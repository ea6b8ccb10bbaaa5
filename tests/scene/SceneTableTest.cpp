// The scene table against the intro's content written out once more: every row's model,
// every value's constant or track, the slides, and the order in which the
// tracks are looked up.
#include "scene/SceneTable.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// What a value should be: a constant, or the name of its track.
using Expected = std::variant<float, std::string>;
using ExpectedVector = std::array<Expected, 3>;

struct ExpectedRow {
    std::string model;
    ExpectedVector position, rotation, scale, offset;
    Expected palette, slide;
};

const ExpectedVector zeros{0.0f, 0.0f, 0.0f};
const ExpectedVector ones{1.0f, 1.0f, 1.0f};
const ExpectedVector music{0.0f, -70.0f, 1570.0f};
ExpectedVector all(const std::string& name)
{
    return {name, name, name};
}
ExpectedVector xyz(const std::string& prefix)
{
    return {prefix + "x", prefix + "y", prefix + "z"};
}

const std::vector<ExpectedRow> expectedRows = {
    {"entrance.glb", {0.0f, -40.0f, 1200.0f}, {0.0f, 2.5f, 0.0f}, ones, zeros, 0.0f, 0.0f},
    {"funtours.glb", {20.0f, -20.0f, 1300.0f}, zeros, ones, zeros, 0.0f, 0.0f},
    {"kiosk.glb", {30.0f, -20.0f, 1380.0f}, zeros, ones, zeros, 0.0f, 0.0f},
    {"merch.glb", {40.0f, -50.0f, 1500.0f}, zeros, ones, zeros, 0.0f, 0.0f},
    {"merch_tolvo.glb", xyz("tolvo:"), {0.0f, 0.0f, std::string("tolvo:rotation")}, ones, zeros, 0.0f, 0.0f},
    {"music_audience_r.glb", music, {0.0f, 0.0f, -0.2f}, all("crowd:1"), zeros, 0.0f, 0.0f},
    {"music_audience_g.glb", music, {0.1f, 0.0f, -0.3f}, all("crowd:2"), zeros, 0.0f, 0.0f},
    {"music_audience_g.glb", music, {0.3f, 0.0f, -0.5f}, all("crowd:2"), zeros, 0.0f, 0.0f},
    {"music_audience_b.glb", music, {-0.1f, 0.0f, -0.4f}, all("crowd:3"), zeros, 0.0f, 0.0f},
    {"music_audience_r.glb", music, {0.2f, 0.0f, -0.6f}, all("crowd:1"), zeros, 0.0f, 0.0f},
    {"music_audience_b.glb", music, {-0.4f, 0.0f, -0.6f}, all("crowd:3"), zeros, 0.0f, 0.0f},
    {"music_audience_r.glb", music, {-0.4f, 0.0f, -0.2f}, all("crowd:1"), zeros, 0.0f, 0.0f},
    {"music_audience_g.glb", music, {-0.2f, 0.0f, -0.2f}, all("crowd:2"), zeros, 0.0f, 0.0f},
    {"music_audience_b.glb", music, {-0.3f, 0.0f, -0.3f}, all("crowd:3"), zeros, 0.0f, 0.0f},
    {"music_audience_g.glb", music, {-0.4f, 0.0f, -0.4f}, all("crowd:2"), zeros, 0.0f, 0.0f},
    {"music_audience_r.glb", music, {0.0f, 0.0f, -0.4f}, all("crowd:1"), zeros, 0.0f, 0.0f},
    {"music.glb", music, zeros, ones, zeros, 0.0f, 0.0f},
    {"music_planet.glb", music, zeros, ones, zeros, std::string("palette"), 0.0f},
    {"dinner.glb", {0.0f, -60.0f, 1810.0f}, {0.0f, -1.0f, 0.0f}, ones, zeros, 0.0f, 0.0f},
    {"show.glb", {100.0f, -80.0f, 2100.0f}, {0.0f, 1.4f, 0.0f}, ones, zeros, 0.0f, 0.0f},
    {"show_bigscreen.glb",
     {100.0f, -80.0f, 2100.0f},
     {0.0f, 1.4f, 0.0f},
     ones,
     zeros,
     0.0f,
     std::string("show:index")},
    {"prizegiving.glb", {20.0f, -210.0f, 1900.0f}, {0.0f, 3.3f, 0.0f}, ones, zeros, 0.0f, 0.0f},
    {"ship.glb",
     xyz("ship:"),
     {0.0f, std::string("ship:rotation:y"), std::string("ship:rotation:z")},
     ones,
     zeros,
     0.0f,
     0.0f},
    {"orvalle.glb", xyz("ship:"), xyz("orvalle:rotation:"), ones, xyz("orvalle:"), 0.0f, 0.0f},
};

std::string describe(const AnimatedValue& value)
{
    if (const float* constant = std::get_if<float>(&value)) return std::to_string(*constant);
    return std::string("track ") + std::get<track*>(value)->name;
}

std::string describe(const Expected& value)
{
    if (const float* constant = std::get_if<float>(&value)) return std::to_string(*constant);
    return "track " + std::get<std::string>(value);
}

bool same(const AnimatedValue& actual, const Expected& expected)
{
    if (actual.index() != expected.index()) return false;
    if (const float* constant = std::get_if<float>(&expected)) return std::get<float>(actual) == *constant;
    return std::get<track*>(actual)->name == std::get<std::string>(expected);
}

struct Lookups : ::testing::Test {
    // A device without tracks creates one for every name it is asked for, in
    // the order asked; none of the names has a track file beside the test.
    device* empty = sync_new_device("no-such-base");
    std::array<Texture2D, 9> slideTextures{};
    SlideList slides{};

    void SetUp() override
    {
        ASSERT_NE(empty, nullptr);
        for (std::size_t i = 0; i < slides.size(); ++i) slides[i] = &slideTextures[i];
    }
};

TEST_F(Lookups, HoldsTheIntrosContent)
{
    const std::vector<SceneObjectDescription> table = sceneTable(empty, lookUpSceneTracks(empty), slides);
    ASSERT_EQ(table.size(), expectedRows.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
        const SceneObjectDescription& actual = table[row];
        const ExpectedRow& expected = expectedRows[row];
        SCOPED_TRACE("row " + std::to_string(row + 1) + " " + expected.model);
        EXPECT_EQ(actual.modelFile, expected.model);
        const std::pair<const AnimatedVector&, const ExpectedVector&> vectors[] = {
            {actual.position, expected.position},
            {actual.rotation, expected.rotation},
            {actual.scale, expected.scale},
            {actual.offset, expected.offset},
        };
        for (const auto& [values, wanted] : vectors)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_TRUE(same(values[axis], wanted[axis]))
                    << describe(values[axis]) << " for " << describe(wanted[axis]);
        EXPECT_TRUE(same(actual.paletteOffset, expected.palette)) << describe(actual.paletteOffset);
        EXPECT_TRUE(same(actual.textureIndex, expected.slide)) << describe(actual.textureIndex);

        const bool showsSlides = expected.model == "show_bigscreen.glb";
        ASSERT_EQ(actual.textures.has_value(), showsSlides);
        if (showsSlides) {
            EXPECT_EQ(*actual.textures, std::vector<const Texture2D*>(slides.begin(), slides.end()));
        }
    }
}

TEST_F(Lookups, AreMadeOnceEachInTheStartupOrder)
{
    sceneTable(empty, lookUpSceneTracks(empty), slides);
    const std::vector<std::string> expected = {
        "killswitch",
        "camera:position:x",
        "camera:position:y",
        "camera:position:z",
        "camera:target:x",
        "camera:target:y",
        "camera:target:z",
        "karaoke:visible",
        "karaoke:index",
        "light.y",
        "ship:x",
        "ship:y",
        "ship:z",
        "ship:rotation:y",
        "ship:rotation:z",
        "crowd:1",
        "crowd:2",
        "crowd:3",
        "tolvo:x",
        "tolvo:y",
        "tolvo:z",
        "tolvo:rotation",
        "palette",
        "show:index",
        "orvalle:rotation:x",
        "orvalle:rotation:y",
        "orvalle:rotation:z",
        "orvalle:x",
        "orvalle:y",
        "orvalle:z",
    };
    std::vector<std::string> asked;
    for (std::size_t i = 0; i < empty->track_count; ++i) asked.emplace_back(empty->tracks[i]->name);
    EXPECT_EQ(asked, expected);
}

// A misspelt name would silently read 0: every name the intro asks for must
// already be in the compiled table, so no lookup creates a track.
TEST_F(Lookups, FindEveryNameInTheCompiledTable)
{
    std::vector<track> decoded = read_track_table(embedded_track_table_len);
    device* shipped = sync_new_device("no-such-base");
    ASSERT_NE(shipped, nullptr);
    ASSERT_EQ(sync_install_tracks(shipped, decoded.data(), decoded.size()), 0);
    sceneTable(shipped, lookUpSceneTracks(shipped), slides);
    EXPECT_EQ(shipped->track_count, decoded.size());
}

}  // namespace
