/*
 * Checks the decoder for compiled-in track tables on tables built byte by byte. Well-formed
 * entries must come back exactly as stored; at the first entry that is cut short or badly named,
 * decoding stops and keeps the tracks before it. The decoded tracks own key arrays, so the tests
 * pass them to releaseTrackArrays when done.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TableBytes.h"
#include "sync/TrackTable.h"

namespace {

TEST(TrackTable, EmptyTablesDecodeToNothing)
{
    // With length 0 not even the count byte may be read; with length 1 the count itself says there
    // are no tracks.
    const unsigned char none[1] = {0};
    EXPECT_TRUE(read_track_table(none, 0).empty());
    EXPECT_TRUE(read_track_table(none, 1).empty());
}

TEST(TrackTable, DecodesNamesAndKeysAsStored)
{
    // A negative row and the unknown type 7 are there on purpose: the decoder copies keys and does
    // not judge them.
    const std::vector<key> keys = {{-4, 1.5f, smoothstep}, {0, -2.0f, quadratic}, {9, 3.0f, 7}};
    TableBytes table(3);
    // The empty name is valid here, because its stored length is 1 and covers the zero byte.
    table.add("camera.x", keys).add("camera:x", {}).add("", {{1, 2.0f, hold}});

    std::vector<track> tracks = read_track_table(table.data(), table.size());
    ASSERT_EQ(tracks.size(), 3u);

    EXPECT_STREQ(tracks[0].name, "camera.x");
    ASSERT_EQ(tracks[0].key_count, 3);
    EXPECT_EQ(std::memcmp(tracks[0].keys, keys.data(), sizeof(key) * keys.size()), 0);

    // A track without keys still gets a key array, and evaluates to 0.
    EXPECT_STREQ(tracks[1].name, "camera:x");
    EXPECT_EQ(tracks[1].key_count, 0);
    EXPECT_NE(tracks[1].keys, nullptr);
    EXPECT_EQ(sync_get_val(&tracks[1], 10.0), 0.0);

    EXPECT_STREQ(tracks[2].name, "");
    EXPECT_EQ(tracks[2].keys[0].row, 1);
    releaseTrackArrays(tracks);
}

TEST(TrackTable, TruncatedTableKeepsTheTracksReadCompletely)
{
    TableBytes table(2);
    table.add("a", {{0, 1.0f, linear}, {8, 2.0f, hold}});
    const uint32_t firstEnd = table.size();
    table.add("light.y", {{0, 1.0f, hold}});
    const uint32_t secondEnd = table.size();

    // Cuts the table at every possible length. The first entry ends at 1 + 1 + 2 + 2 + 24 = 30
    // bytes, so lengths 0 to 29 give no track and 30 to 52 give one.
    for (uint32_t length = 0; length < secondEnd; ++length) {
        std::vector<track> tracks = read_track_table(table.data(), length);
        const std::size_t expected = length >= firstEnd ? 1 : 0;
        ASSERT_EQ(tracks.size(), expected) << "length " << length;
        if (expected) {
            EXPECT_STREQ(tracks[0].name, "a");
        }
        releaseTrackArrays(tracks);
    }
    std::vector<track> whole = read_track_table(table.data(), secondEnd);
    EXPECT_EQ(whole.size(), 2u);
    releaseTrackArrays(whole);

    // More tracks counted than present.
    TableBytes overcounted(5);
    overcounted.add("only", {});
    std::vector<track> some = read_track_table(overcounted.data(), overcounted.size());
    ASSERT_EQ(some.size(), 1u);
    EXPECT_STREQ(some[0].name, "only");
    releaseTrackArrays(some);
}

TEST(TrackTable, NameWithoutItsZeroByteEndsTheTable)
{
    const struct {
        const char* what;
        std::string storedName;
    } cases[] = {
        {"empty name", std::string()},
        {"last byte not zero", std::string("ab")},
        {"longest name, no zero byte", std::string(255, 'x')},
    };
    for (const auto& c : cases) {
        // The entry after the bad one is well formed but must not appear, since decoding ends at
        // the bad name and does not skip it.
        TableBytes table(3);
        table.add("kept", {{0, 1.0f, hold}}).addRawName(c.storedName).add("after", {});
        std::vector<track> tracks = read_track_table(table.data(), table.size());
        ASSERT_EQ(tracks.size(), 1u) << c.what;
        EXPECT_STREQ(tracks[0].name, "kept") << c.what;
        releaseTrackArrays(tracks);
    }
}

}  // namespace
