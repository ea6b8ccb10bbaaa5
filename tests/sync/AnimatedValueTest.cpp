/*
 * Checks how an animated value turns into a float for one frame: a constant comes back unchanged,
 * while a bound track is evaluated at the frame's row. The tracks are built in place from small
 * key arrays, so no device or track table takes part.
 */
#include <gtest/gtest.h>

#include "sync/AnimatedValue.h"

namespace {

FrameContext at(double row)
{
    FrameContext frame;
    frame.row = row;
    return frame;
}

TEST(AnimatedValue, DefaultIsTheConstantZero)
{
    const AnimatedValue value;
    ASSERT_EQ(value.index(), 0u);
    for (double row : {0.0, 1234.5, -3.0}) EXPECT_EQ(evaluate(value, at(row)), 0.0f);
}

TEST(AnimatedValue, ConstantIgnoresTheRow)
{
    const AnimatedValue one = 1.0f;
    for (double row : {0.0, 2807.99, 99999.0}) EXPECT_EQ(evaluate(one, at(row)), 1.0f);
}

TEST(AnimatedValue, BoundValueFollowsItsTrackAtTheFramesRow)
{
    // Linear from row 0 to row 10, so row 5 gives 0.5 and row 7.5 gives 0.75. Both are exact in
    // binary, which is why plain equality works here.
    key keys[] = {{0, 0.0f, linear}, {10, 1.0f, hold}};
    track ramp{const_cast<char*>("ramp"), keys, 2};
    const AnimatedValue bound = &ramp;
    const AnimatedValue copy = bound;
    EXPECT_EQ(std::get<track*>(copy), &ramp);

    FrameContext frame = at(5.0);
    EXPECT_EQ(evaluate(bound, frame), 0.5f);
    frame.row = 7.5;
    EXPECT_EQ(evaluate(bound, frame), 0.75f);
    EXPECT_EQ(evaluate(copy, frame), evaluate(bound, frame));

    // Narrowed to the float nearest the track's double value.
    frame.row = 1.0;
    EXPECT_EQ(evaluate(bound, frame), 0.1f);
    key third[] = {{0, 0.0f, linear}, {3, 1.0f, hold}};
    track thirds{const_cast<char*>("thirds"), third, 2};
    EXPECT_EQ(evaluate(AnimatedValue{&thirds}, frame), static_cast<float>(1.0 / 3.0));

    // A copy shares the track rather than holding a copy of it.
    keys[1].value = 3.0f;
    // Row 10 is the last key, so the changed value must come back without any interpolation.
    frame.row = 10.0;
    EXPECT_EQ(evaluate(copy, frame), 3.0f);
}

}  // namespace
