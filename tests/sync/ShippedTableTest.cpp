/*
 * Pins down the content of the compiled-in timeline, so that an edit to any track shows up as a
 * failure. The table is decoded once for the suite and then checked in growing detail: overall
 * totals, figures for each track, and the exact keys of the cue and scripted object tracks. Other
 * tests evaluate tracks between their keys, to check where the show ends and that the camera keeps
 * its height. A deliberate change to the timeline has to be carried into the totals, the figures
 * and any exact key list for that track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "driver/EndOfDemoSwitch.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/ShowEnd.h"
#include "sync/TrackTable.h"

// Found by argument lookup, so beside the C type.
bool operator==(const key& a, const key& b)
{
    // Compared without tolerance: keys are stored data, not results of a calculation, so the
    // smallest difference is a change to the timeline.
    return a.row == b.row && a.value == b.value && a.type == b.type;
}

// GoogleTest finds this by argument lookup and uses it to print keys readably when a comparison of
// key lists fails.
void PrintTo(const key& k, std::ostream* out)
{
    *out << "(" << k.row << ", " << k.value << ", " << k.type << ")";
}

namespace {

// A summary of one track, for those too long to list key by key. The four type counts are indexed
// by the stored type number and add up to the number of keys, as in 1 + 0 + 16 + 1 = 18 for
// "ship:x".
struct TrackFigures {
    const char* name;
    int keys;
    std::array<int, 4> types;  // hold, linear, smoothstep, quadratic
    int firstRow, lastRow;
    // Taken over the keys alone, not over the curve between them. For "orvalle.y", which has no
    // keys, the rows and limits are never compared.
    float lowest, highest;
};

// What the compiled-in timeline must hold, track by track, in table order.
const TrackFigures shipped[] = {
    {"ship:x", 18, {1, 0, 16, 1}, 0, 1808, -9, 40},
    {"ship:y", 182, {0, 0, 181, 1}, 0, 2600, -195, 0.2f},
    {"ship:z", 19, {0, 6, 12, 1}, 8, 2056, -130, 1900},
    {"crowd:1", 124, {1, 123, 0, 0}, 1512, 1837, 1, 1.0005f},
    {"crowd:2", 132, {0, 132, 0, 0}, 1511, 1857, 1, 1.0005f},
    {"crowd:3", 127, {1, 126, 0, 0}, 1512, 1846, 1, 1.0005f},
    {"killswitch", 4, {4, 0, 0, 0}, 0, 2928, 0, 3},
    {"camera:position:x", 29, {7, 1, 21, 0}, 0, 2793, -20, 32.4f},
    {"camera:position:y", 27, {8, 0, 19, 0}, 0, 2793, 0.494885f, 20},
    {"camera:position:z", 26, {8, 0, 18, 0}, 0, 2793, -20, 20},
    {"camera:target:x", 23, {3, 0, 20, 0}, 0, 2793, -6, 40},
    {"camera:target:y", 24, {1, 0, 23, 0}, 0, 2793, -200, 0},
    {"camera:target:z", 20, {1, 4, 15, 0}, 0, 2712, 0, 1910},
    {"light.y", 3, {1, 1, 1, 0}, 0, 272, 0, 100},
    {"tolvo:x", 1, {1, 0, 0, 0}, 1430, 1430, 40, 40},
    {"tolvo:y", 18, {6, 12, 0, 0}, 1430, 1518, -52, -48},
    {"tolvo:z", 1, {1, 0, 0, 0}, 1430, 1430, 1500, 1500},
    {"tolvo:rotation", 12, {6, 6, 0, 0}, 1430, 1518, 0, 0.2f},
    {"palette", 55, {55, 0, 0, 0}, 1512, 1836, 0, 18},
    {"show:index", 27, {27, 0, 0, 0}, 0, 2448, 0, 8},
    {"ship:rotation:y", 15, {5, 3, 3, 4}, 680, 2577, -12.5f, 0.5f},
    {"ship:rotation:z", 49, {0, 0, 49, 0}, 0, 1769, -1, 1},
    {"orvalle:rotation:x", 3, {3, 0, 0, 0}, 0, 2608, 1.3f, 1.5f},
    {"orvalle:rotation:y", 1, {1, 0, 0, 0}, 2683, 2683, 0, 0},
    {"orvalle:rotation:z", 2, {1, 0, 1, 0}, 2683, 2694, 0, 2.5f},
    {"orvalle:x", 15, {8, 0, 7, 0}, 0, 2697, 0, 9.8f},
    {"orvalle:y", 18, {4, 0, 14, 0}, 0, 2698, 0, 3},
    {"orvalle:z", 3, {2, 0, 1, 0}, 0, 2697, 0, 0},
    {"camera.y", 2, {1, 1, 0, 0}, 0, 272, 5, 100},
    {"orvalle.y", 0, {0, 0, 0, 0}, 0, 0, 0, 0},
    {"camera.x", 1, {1, 0, 0, 0}, 0, 0, -10, -10},
    {"camera.z", 1, {1, 0, 0, 0}, 0, 0, 4, 4},
    {"camera:x", 1, {1, 0, 0, 0}, 0, 0, -10, -10},
    {"camera:y", 1, {1, 0, 0, 0}, 0, 0, 40, 40},
    {"camera:z", 1, {1, 0, 0, 0}, 0, 0, 50, 50},
    {"unicorns:1", 2, {1, 1, 0, 0}, 0, 1104, 0, 100},
    {"unicorns:2", 2, {1, 1, 0, 0}, 0, 1104, 0, 100},
    {"unicorns:3", 2, {1, 1, 0, 0}, 0, 1104, 0, 100},
    {"karaoke:visible", 10, {10, 0, 0, 0}, 2063, 2576, 0, 2},
    {"karaoke:index", 60, {60, 0, 0, 0}, 2064, 2560, 0, 8},
};

class ShippedTable : public ::testing::Test {
protected:
    // Decoded once before the first test and shared by all of them, so the tests must only read
    // it.
    static void SetUpTestSuite() { tracks = new DecodedTracks(read_track_table(embedded_track_table_len)); }

    static const track& named(const std::string& name) { return tracks->named(name); }

    // Copies the keys into a vector, so a whole track can be compared in one step. A track without
    // keys gives an empty vector.
    static std::vector<key> keysOf(const std::string& name)
    {
        const track& t = named(name);
        return {t.keys, t.keys + t.key_count};
    }

    static inline DecodedTracks* tracks = nullptr;
};

// Keys of a cue track: every value held from its row on.
std::vector<key> cues(const std::vector<std::pair<int, float>>& rowsAndValues)
{
    std::vector<key> keys;
    for (const auto& [row, value] : rowsAndValues) keys.push_back({row, value, hold});
    return keys;
}

TEST_F(ShippedTable, HasTheSizeAndTotalsOfTheTimeline)
{
    // The size follows from the layout: 1 byte for the track count, 430 for the characters of the
    // names, 4 per track for name length, closing zero and key count, and 12 per key. That makes 1
    // + 430 + 160 + 12732 = 13323, so a renamed track or an added key changes it.
    EXPECT_EQ(embedded_track_table_len, 13323u);
    EXPECT_EQ(embedded_track_table[0], 40);
    ASSERT_EQ(tracks->records().size(), 40u);

    std::array<int, 4> types{};
    int keys = 0;
    for (const track& t : tracks->records()) {
        keys += t.key_count;
        for (int i = 0; i < t.key_count; ++i) {
            // Both limits are asserted before the type is used as an index into the four counters
            // below.
            ASSERT_GE(t.keys[i].type, 0) << t.name;
            ASSERT_LE(t.keys[i].type, 3) << t.name;
            ++types[t.keys[i].type];
        }
    }
    EXPECT_EQ(keys, 1061);
    EXPECT_EQ(types, (std::array<int, 4>{235, 418, 401, 7}));
}

TEST_F(ShippedTable, EveryTrackHasItsFigures)
{
    ASSERT_EQ(tracks->records().size(), std::size(shipped));
    std::set<std::string> names;
    for (std::size_t i = 0; i < std::size(shipped); ++i) {
        const TrackFigures& want = shipped[i];
        const track& t = tracks->records()[i];
        SCOPED_TRACE(want.name);
        EXPECT_STREQ(t.name, want.name);
        // Inserting into the set fails for a name already seen. A lookup by name could reach only
        // one of two tracks that share a name.
        EXPECT_TRUE(names.insert(t.name).second) << "name used twice";
        ASSERT_EQ(t.key_count, want.keys);
        // Without keys there is no first or last key to read, so the checks below must be skipped.
        if (t.key_count == 0) continue;

        std::array<int, 4> types{};
        float lowest = t.keys[0].value, highest = t.keys[0].value;
        for (int k = 0; k < t.key_count; ++k) {
            ++types.at(t.keys[k].type);
            lowest = std::min(lowest, t.keys[k].value);
            highest = std::max(highest, t.keys[k].value);
            if (k > 0) {
                // Strictly rising, so no two keys share a row and every span between neighbours
                // has a length above zero.
                EXPECT_LT(t.keys[k - 1].row, t.keys[k].row) << "key " << k;
            }
        }
        EXPECT_EQ(types, want.types);
        EXPECT_EQ(t.keys[0].row, want.firstRow);
        EXPECT_EQ(t.keys[t.key_count - 1].row, want.lastRow);
        EXPECT_EQ(lowest, want.lowest);
        EXPECT_EQ(highest, want.highest);
    }
}

TEST_F(ShippedTable, EndOfDemoSwitchEndsTheShowOnItsRows)
{
    const track& kill = named("killswitch");
    // Rows are tested in pairs, just before and exactly on a key. A held value lasts until the
    // next key's row: 2807.99 still gives 0 and 2808 gives 1. Past the last key its value stays,
    // so row 3500 is still the end.
    const struct {
        double row;
        double value;
        SwitchPosition position;
    } cases[] = {
        {0.0, 0, SwitchPosition::Scene},    {2807.99, 0, SwitchPosition::Scene},
        {2808.0, 1, SwitchPosition::Blank}, {2847.99, 1, SwitchPosition::Blank},
        {2848.0, 2, SwitchPosition::Slide}, {2927.99, 2, SwitchPosition::Slide},
        {2928.0, 3, SwitchPosition::End},   {3500.0, 3, SwitchPosition::End},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sync_get_val(&kill, c.row), c.value) << "row " << c.row;
        EXPECT_EQ(switchPositionAt(&kill, c.row), c.position) << "row " << c.row;
    }
    // These two rows have to agree with the switch: the scene stops where it first leaves 0, and
    // the show stops where it reaches 3.
    EXPECT_EQ(sceneEndRow(), 2808.0);
    EXPECT_EQ(showEndRow(), 2928.0);
}

TEST(EndOfDemoSwitch, OnlyExactValuesMeanSomething)
{
    const struct {
        double value;
        SwitchPosition position;
    } cases[] = {
        {0.0, SwitchPosition::Scene},       {-0.0, SwitchPosition::Scene},
        {2.0, SwitchPosition::Slide},       {3.0, SwitchPosition::End},
        {1.0, SwitchPosition::Blank},       {2.5, SwitchPosition::Blank},
        {-1.0, SwitchPosition::Blank},      {std::nan(""), SwitchPosition::Blank},
        {2.0000001, SwitchPosition::Blank},
    };
    // Any value other than 0, 2 or 3 means blank, NaN included, while negative zero equals 0. The
    // case 2.0000001 also guards the type: narrowed to float it would round to 2 and show the
    // slide.
    for (const auto& c : cases) EXPECT_EQ(switchPosition(c.value), c.position) << "value " << c.value;
}

TEST_F(ShippedTable, CueTracksHoldTheirExactKeys)
{
    EXPECT_EQ(keysOf("killswitch"), cues({{0, 0}, {2808, 1}, {2848, 2}, {2928, 3}}));
    EXPECT_EQ(keysOf("karaoke:visible"), cues({{2063, 0},
                                               {2064, 1},
                                               {2128, 2},
                                               {2192, 1},
                                               {2256, 2},
                                               {2320, 1},
                                               {2384, 2},
                                               {2448, 1},
                                               {2512, 2},
                                               {2576, 0}}));

    // Eight phrases start 64 rows apart, and the value counts words from 0 again in each. Even
    // phrases have nine words and odd ones six, which gives 4 * 9 + 4 * 6 = 60 keys; the last lies
    // at 2512 + 48 = 2560.
    std::vector<std::pair<int, float>> karaoke;
    for (int phrase = 0; phrase < 8; ++phrase) {
        const int start = 2064 + 64 * phrase;
        const std::vector<int> offsets = phrase % 2 == 0 ? std::vector<int>{0, 6, 10, 14, 21, 28, 30, 43, 47}
                                                         : std::vector<int>{0, 6, 12, 32, 38, 48};
        for (std::size_t word = 0; word < offsets.size(); ++word)
            karaoke.push_back({start + offsets[word], float(word)});
    }
    EXPECT_EQ(keysOf("karaoke:index"), cues(karaoke));

    // Index 8 is held at the start and again from row 2448. Between them, three runs step through
    // 0 to 7 every 16 rows, so a run lasts 128 rows and the next begins right after it. That makes
    // 2 + 24 + 1 = 27 keys.
    std::vector<std::pair<int, float>> slides = {{0, 8}, {2040, 0}};
    for (int start : {2064, 2192, 2320})
        for (int k = 0; k < 8; ++k) slides.push_back({start + 16 * k, float(k)});
    slides.push_back({2448, 8});
    EXPECT_EQ(keysOf("show:index"), cues(slides));

    // The palette's rows are the music's; its values are whole steps along
    // the strip, chosen for how they look (the rendered scene's tests).
    std::vector<int> paletteRows = {1512};
    // The same 18 offsets repeat in three blocks 96 rows apart. With the single key at 1512 that
    // is 1 + 3 * 18 = 55 keys, the last at 1744 + 92 = 1836.
    const int paletteOffsets[] = {0, 6, 12, 18, 24, 28, 32, 38, 44, 50, 56, 60, 64, 70, 76, 82, 88, 92};
    for (int start : {1552, 1648, 1744})
        for (int offset : paletteOffsets) paletteRows.push_back(start + offset);
    const std::vector<key> palette = keysOf("palette");
    ASSERT_EQ(palette.size(), paletteRows.size());
    EXPECT_EQ(palette.front().value, 0.0f);
    for (std::size_t k = 0; k < palette.size(); ++k) {
        EXPECT_EQ(palette[k].row, paletteRows[k]) << "key " << k;
        EXPECT_EQ(palette[k].type, hold) << "key " << k;
        EXPECT_EQ(palette[k].value, std::floor(palette[k].value)) << "key " << k;
    }
}

TEST_F(ShippedTable, ScriptedObjectTracksHoldTheirExactKeys)
{
    std::vector<key> tolvoY, tolvoRotation;
    // Six cycles start at rows 1430 to 1510. In each, the height rises from -50 to -48 in 3 rows,
    // falls to -52 by row 8 and holds there until the next start sets it back to -50. Three keys
    // per cycle make 18, and two for the rotation make 12.
    for (int start = 1430; start <= 1510; start += 16) {
        tolvoY.insert(tolvoY.end(), {{start, -50, linear}, {start + 3, -48, linear}, {start + 8, -52, hold}});
        tolvoRotation.insert(tolvoRotation.end(), {{start, 0, linear}, {start + 8, 0.2f, hold}});
    }
    EXPECT_EQ(keysOf("tolvo:y"), tolvoY);
    EXPECT_EQ(keysOf("tolvo:rotation"), tolvoRotation);

    // A key's type shapes the span after it, not the one before: "light.y" climbs linearly from 0
    // at row 0 to 100 at row 22 and then holds.
    const struct {
        const char* name;
        std::vector<key> keys;
    } exact[] = {
        {"light.y", {{0, 0, linear}, {22, 100, hold}, {272, 100, smoothstep}}},  // high after the opening
        {"tolvo:x", {{1430, 40, hold}}},
        {"tolvo:z", {{1430, 1500, hold}}},
        {"orvalle:rotation:x", {{0, 1.3f, hold}, {2607, 1.3f, hold}, {2608, 1.5f, hold}}},
        {"orvalle:rotation:y", {{2683, 0, hold}}},
        {"orvalle:rotation:z", {{2683, 0, smoothstep}, {2694, 2.5f, hold}}},
        {"orvalle:z", {{0, 0, hold}, {2683, 0, smoothstep}, {2697, 0, hold}}},
        {"camera.y", {{0, 5, hold}, {272, 100, linear}}},
        {"orvalle.y", {}},
        {"camera.x", {{0, -10, hold}}},
        {"camera.z", {{0, 4, hold}}},
        {"camera:x", {{0, -10, hold}}},
        {"camera:y", {{0, 40, hold}}},
        {"camera:z", {{0, 50, hold}}},
        {"unicorns:1", {{0, 0, linear}, {1104, 100, hold}}},
        {"unicorns:2", {{0, 0, linear}, {1104, 100, hold}}},
        {"unicorns:3", {{0, 0, linear}, {1104, 100, hold}}},
    };
    for (const auto& e : exact) EXPECT_EQ(keysOf(e.name), e.keys) << e.name;
}

TEST_F(ShippedTable, CameraNeverSitsOnItsTarget)
{
    // The eye offset's height stays positive at every row, between keys too.
    const track& height = named("camera:position:y");
    // Steps of 0.25 are exact in binary, so the loop lands on every whole row and on three points
    // between each pair. The limit 0.49 lies just under the track's lowest key, 0.494885, so a
    // curve that dips noticeably below its keys fails too.
    for (double row = 0.0; row <= 2928.0; row += 0.25)
        ASSERT_GT(sync_get_val(&height, row), 0.49) << "row " << row;
}

}  // namespace
