/*
 * Checks the lookup that hands out files compiled into the program. Each successful request must
 * return a fresh heap copy of the exact bytes, which the caller releases with free(); a miss must
 * return null and size 0. The tests compare against the embedded table itself, and the last one
 * compares that table with the catalogue.
 */
#include "assets/AssetStore.h"
#include "assets/Catalogue.h"
#include "assets/EmbeddedFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const EmbeddedFile* entryNamed(const std::string& name)
{
    // A linear search of the table by full name, kept apart from the function under test so that
    // it can supply the expected entry.
    for (std::size_t i = 0; i < embedded_file_count; ++i)
        if (name == embedded_files[i].name) return &embedded_files[i];
    return nullptr;
}

}  // namespace

TEST(AssetStore, ServesEveryCatalogueFileAsAnExactCopy)
{
    // Without a minimum, an empty table would let the loop pass without checking anything.
    ASSERT_GE(embedded_file_count, 10u);
    for (std::size_t i = 0; i < embedded_file_count; ++i) {
        const EmbeddedFile& file = embedded_files[i];
        int size = -1;
        unsigned char* data = LoadEmbeddedFileData(file.name, &size);
        ASSERT_NE(data, nullptr) << file.name;
        ASSERT_EQ(size, static_cast<int>(*file.size)) << file.name;
        EXPECT_EQ(std::memcmp(data, file.bytes, *file.size), 0) << file.name;
        // The caller frees what it gets, so the table's own storage must never be handed out.
        EXPECT_NE(data, file.bytes) << file.name;
        std::free(data);
    }
}

TEST(AssetStore, MatchesOnlyTheWholeExactName)
{
    // Near misses of real names: other case, a path in front, cut short, or with something added.
    // They catch a lookup that compares prefixes or ignores case.
    const std::vector<std::string> misses = {"Palette.png",
                                             "./palette.png",
                                             "palette.pn",
                                             "palette.png ",
                                             "palette.png.png",
                                             "",
                                             "palette",
                                             "p",
                                             "assets/palette.png",
                                             "PALETTE.PNG",
                                             "music.ogg",
                                             "music",
                                             "music.gl",
                                             "music_planet",
                                             "music_planet.glb.bak",
                                             "music_audience_.glb"};
    for (const std::string& name : misses) {
        // Starts at a value that is not 0, to prove that a miss writes the size.
        int size = 1234;
        unsigned char* data = LoadEmbeddedFileData(name.c_str(), &size);
        EXPECT_EQ(data, nullptr) << '"' << name << '"';
        EXPECT_EQ(size, 0) << '"' << name << '"';
        // Does nothing for the expected null, and releases the block if a lookup wrongly succeeds.
        std::free(data);
    }
}

TEST(AssetStore, SimilarNamesEachGetTheirOwnFile)
{
    // One name begins like the other, so a match on the first few letters could return the wrong
    // file; the sizes tell them apart.
    for (const char* name : {"music.glb", "music_planet.glb"}) {
        int size = 0;
        unsigned char* data = LoadEmbeddedFileData(name, &size);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(size, static_cast<int>(*entryNamed(name)->size)) << name;
        std::free(data);
    }
}

TEST(AssetStore, EveryRequestGetsItsOwnBlock)
{
    const char* name = "music_audience_r.glb";
    int firstSize = 0;
    int secondSize = 0;
    unsigned char* first = LoadEmbeddedFileData(name, &firstSize);
    unsigned char* second = LoadEmbeddedFileData(name, &secondSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Has to stop the test on failure, because memcmp reads this many bytes from both blocks.
    ASSERT_EQ(firstSize, secondSize);
    EXPECT_EQ(std::memcmp(first, second, firstSize), 0);

    // Wiping and freeing the first block must leave the second equal to the table, which shows
    // that they share no memory.
    std::memset(first, 0, firstSize);
    std::free(first);
    EXPECT_EQ(std::memcmp(second, entryNamed(name)->bytes, secondSize), 0);
    std::free(second);
}

// The build reads the names from the catalogue's source: it must find every
// entry, in order.
TEST(AssetStore, HoldsTheCatalogueInItsOrder)
{
    std::vector<std::string> expected;
    for (const catalogue::File& file : catalogue::files) expected.emplace_back(file.name);
    std::vector<std::string> actual;
    for (std::size_t i = 0; i < embedded_file_count; ++i) actual.emplace_back(embedded_files[i].name);
    // Comparing whole vectors catches a missing, extra or swapped entry alike.
    EXPECT_EQ(actual, expected);
}
