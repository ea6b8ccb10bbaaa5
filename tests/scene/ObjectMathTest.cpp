/*
 * Checks objectTransform and animationFrame against tables of inputs and expected results. The
 * transform cases run through apply and are compared axis by axis within 0.001. The frame cases
 * pin exact values first, then a sweep and some extreme times check that the result stays from 0
 * to the count minus 1.
 */
#include "scene/ObjectMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <raymath.h>

namespace {

Vector3 apply(const Matrix& m, Vector3 v)
{
    return Vector3Transform(v, m);
}

struct TransformCase {
    const char* name;
    Vector3 rotation, translation, scale;
    Vector3 point, expected;
};

}  // namespace

// A point ends at scale * (rotated point + translation), so the scale stretches the translation
// too: in the last case (1,1,1) + (1,2,3) is (2,3,4), and times (2,3,4) that is (4,9,16).
TEST(ObjectTransform, RotatesThenTranslatesThenScales)
{
    const TransformCase cases[] = {
        {"pure translation", {0, 0, 0}, {3, -4, 5}, {1, 1, 1}, {1, 2, 3}, {4, -2, 8}},
        {"scale moves the origin",
         {0, 0, 0},
         {0, -70, 1570},
         {1.0005f, 1.0005f, 1.0005f},
         {0, 0, 0},
         {0, -70.035f, 1570.785f}},
        {"quarter turn about z", {0, 0, PI / 2}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"quarter turn about y", {0, PI / 2, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
        // z first, then y, then x: (1,0,0) -> (0,1,0) -> (0,1,0) -> (0,0,1)
        {"z before x", {PI / 2, 0, PI / 2}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1}},
        {"rotation before translation", {0, PI, 0}, {10, 0, 0}, {1, 1, 1}, {1, 0, 0}, {9, 0, 0}},
        {"translation before scale", {0, 0, 0}, {1, 2, 3}, {2, 3, 4}, {1, 1, 1}, {4, 9, 16}},
    };
    for (const TransformCase& c : cases) {
        const Vector3 result = apply(objectTransform(c.rotation, c.translation, c.scale), c.point);
        EXPECT_NEAR(result.x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(result.y, c.expected.y, 1e-3) << c.name;
        EXPECT_NEAR(result.z, c.expected.z, 1e-3) << c.name;
    }
}

TEST(AnimationFrame, LoopsOnTheMusicClockAtSixtyFramesASecond)
{
    struct Case {
        float milliseconds;
        int frames;
        int expected;
    };
    // The frame is the time times 0.06, rounded down, modulo the count: 1260 ms is 75.6, so 75,
    // which wraps to 15. Negative times round down as well, not toward zero: -240 ms is -14.4, so
    // -15, which wraps to 15.
    const Case cases[] = {
        {0.0f, 30, 0},
        {260.0f, 30, 15},
        {1260.0f, 30, 15},
        {499.9f, 30, 29},
        {500.0f, 30, 0},
        {1000.0f, 30, 0},
        {16.7f, 28, 1},
        {466.0f, 28, 27},
        // before the music starts the loop runs backwards from its end
        {-0.1f, 30, 29},
        {-240.0f, 30, 15},
        {-499.9f, 30, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(animationFrame(c.milliseconds, c.frames), c.expected)
            << c.milliseconds << " ms of " << c.frames;
}

TEST(AnimationFrame, NeverReachesTheFrameCount)
{
    for (int frames : {1, 7, 28, 52, 121}) {
        // A step of 0.37 ms is far shorter than a frame's 16.7 ms, so the sweep lands in every
        // frame, on both sides of zero.
        for (float ms = -5000.0f; ms < 5000.0f; ms += 0.37f) {
            const int frame = animationFrame(ms, frames);
            ASSERT_GE(frame, 0);
            ASSERT_LT(frame, frames) << ms << " ms";
        }
        // Converting a float to an integer type that can't hold it is undefined in C++, so huge,
        // infinite and NaN times need their own check.
        for (float ms : {-1e30f, -3e9f, -1e6f, 1e6f, 3e9f, 1e30f, HUGE_VALF, -HUGE_VALF, NAN}) {
            const int frame = animationFrame(ms, frames);
            EXPECT_GE(frame, 0) << ms << " ms";
            EXPECT_LT(frame, frames) << ms << " ms";
        }
    }
}
