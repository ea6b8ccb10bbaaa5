// Where the 1920 x 1080 frame shows on displays of other sizes.
#include "facts/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct Display {
    int width;
    int height;
    FrameFit expected;
};

TEST(FrameFit, CommonDisplays)
{
    const Display displays[] = {
        {1920, 1080, {0, 0, 1920, 1080}},  // the frame's own size
        {1366, 768, {0, 0, 1365, 768}},    // a hair wider than 16:9
        {1280, 720, {0, 0, 1280, 720}},
        {1280, 1024, {0, 152, 1280, 720}},   // 5:4
        {800, 600, {0, 75, 800, 450}},       // 4:3
        {1920, 1200, {0, 60, 1920, 1080}},   // 16:10: bars only, no scaling
        {2560, 1080, {320, 0, 1920, 1080}},  // 21:9
        {2560, 1440, {0, 0, 2560, 1440}},
        {3840, 2160, {0, 0, 3840, 2160}},
        {1080, 1920, {0, 656, 1080, 608}},  // a phone held upright
        {0, 0, {}},
        {-4, 1080, {}},
    };
    for (const Display& display : displays)
        EXPECT_EQ(fitFrame(display.width, display.height), display.expected)
            << display.width << " x " << display.height;
}

// On every display the frame is whole inside it, reaches two opposite
// edges, sits in the middle to a pixel and keeps its shape to half a pixel.
TEST(FrameFit, WholeCentredAndUnstretchedOnEveryDisplay)
{
    for (int width = 1; width <= 4000; width += 7) {
        for (int height = 1; height <= 2400; height += 11) {
            const FrameFit fit = fitFrame(width, height);
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            ASSERT_GE(fit.x, 0);
            ASSERT_GE(fit.y, 0);
            ASSERT_LE(fit.x + fit.width, width);
            ASSERT_LE(fit.y + fit.height, height);
            ASSERT_TRUE(fit.width == width || fit.height == height);
            ASSERT_LE(std::abs((width - fit.x - fit.width) - fit.x), 1);
            ASSERT_LE(std::abs((height - fit.y - fit.height) - fit.y), 1);
            // fit.width / fit.height against 16 / 9, to half a pixel of the shorter side
            const long long skew = std::llabs(9LL * fit.width - 16LL * fit.height);
            ASSERT_LE(skew, fit.width == width ? 8 : 4);
        }
    }
}

}  // namespace
