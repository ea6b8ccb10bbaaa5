// Rows and music time, both ways: the stream, the skeletal animations and
// the tools turn one into the other and must land where they started.
#include "facts/Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Through the float the stream keeps its time in, every row of the tune
// comes back within a thousandth of a row, the finest step the rehearsal
// shows, and rounds back to itself at that step.
TEST(Timeline, RowToMusicTimeAndBackLandsOnTheRow)
{
    double worst = 0.0;
    for (double row = 0.0; row <= tuneRows; row += 0.125) {
        const double back = rowAt(musicSecondsAt(row));
        worst = std::max(worst, std::abs(back - row));
        ASSERT_EQ(std::round(back * 1000.0) / 1000.0, row) << "row " << row << " came back as " << back;
    }
    std::printf("largest round-trip error: %.2e rows\n", worst);
    EXPECT_LT(worst, 1e-3);
}

TEST(Timeline, MusicTimeToRowAndBackIsExactAtTheStreamsPrecision)
{
    for (float seconds : {0.0f, 0.5f, 10.0f, 83.142857f, 156.857142f, 158.5f}) {
        EXPECT_EQ(musicSecondsAt(rowAt(seconds)), seconds) << seconds;
    }
}

}  // namespace
