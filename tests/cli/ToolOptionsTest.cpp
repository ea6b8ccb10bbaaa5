/*
 * Checks the command-line reader and the frame size parser, mostly by the exact message each gives
 * when it refuses. read() wraps plain words as an argv with options that take a value and one flag
 * that takes none. refusal() turns the exception into text to compare.
 */
#include "cli/FrameSize.h"
#include "cli/ToolOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<ToolOption> read(std::vector<std::string> words)
{
    // The program name goes in before any pointer is taken, since the insertion moves the strings.
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return readOptions(static_cast<int>(argv.size()), argv.data(), {"--row", "--out"}, {"--upload"});
}

std::string refusal(auto call)
{
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    // Matches no expected message, so a call that should have thrown fails the comparison.
    return "accepted";
}

}  // namespace

TEST(ToolOptions, KeepsOrderRepeatsAndFlags)
{
    const std::vector<ToolOption> options = read({"--row", "5", "--upload", "--row", "-7", "--out", "a"});
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[0].value, "5");
    EXPECT_EQ(options[1].name, "--upload");
    EXPECT_EQ(options[1].value, "");
    EXPECT_EQ(options[2].value, "-7") << "a value may look like an option";
    EXPECT_EQ(options[3].name, "--out");
}

TEST(ToolOptions, Refusals)
{
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {{{"--rows", "5"}, "unknown option --rows"},
                 {{"--out"}, "--out needs a value"},
                 {{"file.png"}, "unexpected argument file.png"},
                 {{"--row", "5", "6"}, "unexpected argument 6"},
                 {{"--upload", "yes"}, "unexpected argument yes"}};
    // A value after the flag `--upload` is a stray argument, as is a second value after `--row`.
    for (const auto& c : cases) EXPECT_EQ(refusal([&] { read(c.words); }), c.message) << c.words[0];
}

TEST(FrameSize, ReadWithinItsLimits)
{
    // Both limits are themselves allowed; a default FrameSize is the upper one, 1920x1080.
    EXPECT_EQ(parseFrameSize("16x9", smallestFrame, FrameSize{}), (FrameSize{16, 9}));
    EXPECT_EQ(parseFrameSize("1920x1080", smallestFrame, FrameSize{}), FrameSize{});
    // The refused text ends the message, so for the empty string the limits stand alone.
    const std::string limits = "not a size from 16x9 to 1920x1080: ";
    for (const std::string text : {"15x9", "16x8", "1921x1080", "1920x1081", "1280", "1280x720x", "1280X720",
                                   "x720", "1280x", "-1280x720", "1280x720 ", "1e3x500", ""})
        EXPECT_EQ(refusal([&] { parseFrameSize(text, smallestFrame, FrameSize{}); }), limits + text) << text;
}
