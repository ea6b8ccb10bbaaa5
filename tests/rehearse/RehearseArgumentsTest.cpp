/*
 * Checks the rehearsal player's command line and its status line. The argument tests build an argv
 * from plain words, run the parser on it, and compare the fields it returns or expect
 * std::invalid_argument. The folder test calls requireTracksFolder directly and matches the reason
 * in its message. The status tests go from a row to bar and beat, from a storyboard to a shot
 * name, and then to the joined text.
 */
#include "rehearse/RehearseArguments.h"
#include "rehearse/StatusLine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

RehearseArguments parse(std::vector<std::string> words)
{
    // The program name goes in before any pointer is taken, because inserting moves the strings
    // and would leave earlier pointers dangling.
    words.insert(words.begin(), "orvalle34-rehearse");
    std::vector<char*> argv;
    // The pointers refer to the strings' own buffers, so they hold only until this function
    // returns and words is destroyed.
    for (std::string& word : words) argv.push_back(word.data());
    return parseRehearseArguments(static_cast<int>(argv.size()), argv.data(), "data");
}

TEST(RehearseArguments, Accepted)
{
    const RehearseArguments none = parse({});
    EXPECT_EQ(none.startRow(), 0.0);
    EXPECT_EQ(none.dataDir, "data");
    EXPECT_EQ(none.window, (FrameSize{1280, 720}));

    const RehearseArguments looped = parse({"--loop", "1552:1616", "--data", "/tmp/d", "--size", "800x450"});
    EXPECT_EQ(looped.startRow(), 1552.0) << "a loop starts at its start";
    EXPECT_EQ(looped.loop->to, 1616.0);
    EXPECT_EQ(looped.dataDir, "/tmp/d");
    EXPECT_EQ(looped.window, (FrameSize{800, 450}));

    // An explicit --from wins over the loop's start: 1600 rather than 1552.
    EXPECT_EQ(parse({"--loop", "1552:1616", "--from", "1600"}).startRow(), 1600.0);
}

TEST(RehearseArguments, Refused)
{
    // "nan" and "0x10" are here because strtod-style parsing takes both as numbers. 2900:3000
    // starts below the refused row 2928, so a loop is judged by its end too.
    const std::vector<std::vector<std::string>> cases = {{"--from"},
                                                         {"--from", "-1"},
                                                         {"--from", "nan"},
                                                         {"--from", "12x"},
                                                         {"--loop", "1616:1552"},
                                                         {"--loop", "1552"},
                                                         {"--loop", "5:5"},
                                                         {"--size", "1280"},
                                                         {"--size", "0x0"},
                                                         {"--size", "1280x720x"},
                                                         {"--speed", "2"},
                                                         {"--from", "0x10"},
                                                         {"--from", "2928"},
                                                         {"--loop", "5000:6000"},
                                                         {"--loop", "2900:3000"}};
    for (const auto& words : cases)
        EXPECT_THROW(parse(words), std::invalid_argument)
            << words[0] << ' ' << (words.size() > 1 ? words[1] : "");
}

// Folders the system cannot look into are refused with their reason, as a
// missing one is, never left to end the program.
TEST(RehearseArguments, DataFoldersThatCannotBeLookedInto)
{
    const std::filesystem::path loop =
        std::filesystem::temp_directory_path() / ("orv-rehearse-loop-" + std::to_string(getpid()));
    std::filesystem::remove(loop);
    // A link that points to itself can never be resolved, so looking into it fails with an error
    // instead of reporting a missing folder.
    std::filesystem::create_symlink(loop, loop);
    const struct {
        std::string dir, reason;
    } cases[] = {{std::string(5000, 'd'), "File name too long"},
                 {loop.string(), "Too many levels of symbolic links"},
                 {"/nonexistent", "no tracks folder in /nonexistent"}};
    for (const auto& c : cases) {
        try {
            // Only std::invalid_argument is caught, so a std::filesystem::filesystem_error
            // escaping from here fails the test.
            requireTracksFolder(c.dir);
            ADD_FAILURE() << c.dir << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove(loop);
}

TEST(StatusLine, BarsAndBeatsCountFromRowSixteen)
{
    // A beat is 8 rows and a bar 32, with bar 1 at row 16. Row 1552 is 1536 rows later, 48 full
    // bars, hence bar 49 beat 1; row 0 lies two beats before bar 1, hence bar 0 beat 3.
    const struct {
        double row;
        int bar, beat;
    } cases[] = {{0, 0, 3}, {15.9, 0, 4}, {16, 1, 1}, {24, 1, 2}, {47.9, 1, 4}, {48, 2, 1}, {1552, 49, 1}};
    for (const auto& c : cases) {
        const MusicalPosition at = musicalPositionAt(c.row);
        EXPECT_EQ(at.bar, c.bar) << c.row;
        EXPECT_EQ(at.beat, c.beat) << c.row;
    }
}

TEST(StatusLine, NamesTheShotAndTheFault)
{
    const Storyboard storyboard = Storyboard::parse("0-16 | ship | a | b\n16-48 | kiosk, merch | c | d\n");
    EXPECT_EQ(shotNameAt(storyboard, 20.0), "shot 2 kiosk, merch");
    // A shot's end row is exclusive: row 48 ends the second shot, and none follows.
    EXPECT_EQ(shotNameAt(storyboard, 48.0), "no shot");

    StatusFacts facts{24.0, shotNameAt(storyboard, 24.0), 14.26, true, false, "loop 16-48", "a.keys:3: bad"};
    EXPECT_EQ(statusLine(facts),
              "row 24.0 | bar 1 beat 2 | shot 2 kiosk, merch | 14.3 fps | paused | loop 16-48 | "
              "a.keys:3: bad");

    facts.paused = false;
    facts.silent = true;
    // Empty texts drop out together with their separators, so the line ends at the sound notice.
    facts.loop = facts.fault = "";
    EXPECT_EQ(statusLine(facts),
              "row 24.0 | bar 1 beat 2 | shot 2 kiosk, merch | 14.3 fps | sound lost, playing silently");
}

}  // namespace
