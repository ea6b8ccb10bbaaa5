// Which frames a capture writes, and when the show lets it stop.
#include "capture/CaptureSpan.h"
#include "capture/ShowLength.h"
#include "sync/ShowEnd.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double noLimit = std::numeric_limits<double>::infinity();

TEST(CaptureSpan, FramesRunOnTheirOwnClock)
{
    EXPECT_DOUBLE_EQ(rowOfFrame(0), 0.0);
    EXPECT_DOUBLE_EQ(rowOfFrame(180), 56.0);  // 3 s
    EXPECT_DOUBLE_EQ(secondsOfFrame(9180), 153.0);
}

TEST(CaptureSpan, TheShowEndsAtTheFirstFrameThatReachesTheEndRow)
{
    const int last = lastFrameOfShow();
    EXPECT_LT(rowOfFrame(last), showEndRow());
    EXPECT_GE(rowOfFrame(last + 1), showEndRow());
}

TEST(CaptureSpan, SelectsTheFramesBetweenTwoRows)
{
    struct Case {
        double from, to;
        int first, last;
    };
    const int end = lastFrameOfShow();
    const Case cases[] = {
        {0.0, noLimit, 0, end},                // the whole show
        {2840.0, 2870.0, 9129, 9225},          // 2840 * 180/56 = 9128.57..., 2870 is frame 9225
        {rowOfFrame(9), rowOfFrame(9), 9, 9},  // rows that fall on a frame are included
        {rowOfFrame(9), rowOfFrame(12), 9, 12},
        {2900.0, 5000.0, 9322, end},  // cut where the show ends
        {rowOfFrame(end), noLimit, end, end},
    };
    for (const Case& c : cases) {
        const std::optional<FrameSpan> span = framesBetween(c.from, c.to, end);
        ASSERT_TRUE(span.has_value()) << c.from << " to " << c.to;
        EXPECT_EQ(span->first, c.first) << c.from << " to " << c.to;
        EXPECT_EQ(span->last, c.last) << c.from << " to " << c.to;
    }
}

TEST(CaptureSpan, NoFramesWhereNoFrameFalls)
{
    const int end = lastFrameOfShow();
    EXPECT_FALSE(framesBetween(10.01, 10.02, end));  // between two frames
    EXPECT_FALSE(framesBetween(showEndRow(), noLimit, end));
    EXPECT_FALSE(framesBetween(20.0, 10.0, end));
}

}  // namespace
