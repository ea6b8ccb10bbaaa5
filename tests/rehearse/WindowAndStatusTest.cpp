// The player's window stays on its screen, and its status line inside the window.
#include "rehearse/StatusLine.h"
#include "rehearse/WindowFit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowOnScreen, KeepsTheAskedSizeOrTheLargestOfItsShapeThatFits)
{
    const struct {
        FrameSize asked, screen, expected;
    } cases[] = {
        {{1280, 720}, {1920, 1080}, {1280, 720}},
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},
        {{7680, 4320}, {1920, 1080}, {1920, 1080}},
        {{3840, 2160}, {1366, 768}, {1365, 768}},
        {{1920, 1080}, {1080, 1920}, {1080, 607}},
        {{160, 90}, {0, 0}, {160, 90}},  // a screen that gives no size
    };
    for (const auto& c : cases) {
        const FrameSize got = windowOnScreen(c.asked, c.screen);
        EXPECT_TRUE(got == c.expected) << c.asked.width << "x" << c.asked.height << " on " << c.screen.width
                                       << "x" << c.screen.height << ": " << got.width << "x" << got.height;
    }
}

// Ten pixels a character.
int tenEach(const std::string& text)
{
    return static_cast<int>(text.size()) * 10;
}

TEST(StatusLine, BreaksAtItsPartsToFitTheWidth)
{
    const std::string line = "row 1846.7 | bar 57 beat 2 | shot 12 stage | 2.3 fps";
    EXPECT_EQ(wrapStatusLine(line, 1000, tenEach), std::vector<std::string>{line});
    EXPECT_EQ(wrapStatusLine(line, 280, tenEach),
              (std::vector<std::string>{"row 1846.7 | bar 57 beat 2", "shot 12 stage | 2.3 fps"}));
    // A part wider than the window alone is cut, and nothing is lost.
    EXPECT_EQ(wrapStatusLine(line, 100, tenEach),
              (std::vector<std::string>{"row 1846.7", "bar 57 bea", "t 2", "shot 12 st", "age", "2.3 fps"}));
}

}  // namespace
