/*
 * Checks what parseIntroOptions returns for no options, for several combined, and for a window
 * with and without a size.
 */
#include "driver/IntroOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

IntroOptions parse(std::vector<std::string> words)
{
    // The program name goes in before any pointer is taken, because inserting can move the
    // strings.
    words.insert(words.begin(), "orvalle34");
    std::vector<char*> argv;
    // These pointers lead into words, which lives only until this function returns.
    for (std::string& word : words) argv.push_back(word.data());
    // The count includes the program name; unlike main's argv, no null pointer follows the last
    // word.
    return parseIntroOptions(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(IntroOptions, NothingGivenIsTheShowAsItAlwaysRuns)
{
    const IntroOptions options = parse({});
    EXPECT_EQ(options.mode, ScreenMode::FullScreen);
    EXPECT_EQ(options.display, 0);
    EXPECT_FALSE(options.loop);
    EXPECT_EQ(options.fromRow, 0.0);
}

TEST(IntroOptions, CombineWhereTheyMakeSense)
{
    const IntroOptions operatorShow = parse({"--borderless", "--display", "2", "--loop", "--from", "2780.5"});
    EXPECT_EQ(operatorShow.mode, ScreenMode::Borderless);
    EXPECT_EQ(operatorShow.display, 2);
    EXPECT_TRUE(operatorShow.loop);
    // A half is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(operatorShow.fromRow, 2780.5);

    EXPECT_EQ(parse({"--window"}).windowSize, (FrameSize{1280, 720}));
    // A window's size is optional: the next option is not taken for one.
    const IntroOptions sized = parse({"--window", "800x450", "--display", "1"});
    EXPECT_EQ(sized.mode, ScreenMode::Window);
    EXPECT_EQ(sized.windowSize, (FrameSize{800, 450}));
    EXPECT_EQ(sized.display, 1);
    EXPECT_EQ(parse({"--window", "--loop"}).windowSize, (FrameSize{1280, 720}));
}
