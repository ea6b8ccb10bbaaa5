#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "track.h"

namespace {

// A track over a key array the test owns.
struct TestTrack {
    std::vector<key> keys;
    track view{const_cast<char*>("test"), nullptr, 0};

    explicit TestTrack(std::vector<key> k) : keys(std::move(k))
    {
        view.keys = keys.empty() ? nullptr : keys.data();
        view.key_count = static_cast<int32_t>(keys.size());
    }
};

TEST(FindKey, ReturnsIndexOrComplementOfInsertionPoint)
{
    TestTrack t({{0, 0, linear}, {10, 1, linear}, {20, 2, linear}});
    const struct {
        int row;
        int expected;
    } cases[] = {
        {0, 0}, {10, 1}, {20, 2}, {5, -2}, {15, -3}, {-5, -1}, {25, -4},
    };
    for (const auto& c : cases) EXPECT_EQ(sync_find_key(&t.view, c.row), c.expected) << "row " << c.row;

    TestTrack empty({});
    EXPECT_EQ(sync_find_key(&empty.view, 0), -1);
    EXPECT_EQ(sync_find_key(&empty.view, -7), -1);
}

TEST(GetVal, InterpolatesBetweenTwoKeysByTheFirstKeysType)
{
    const struct {
        int32_t type;
        double row;
        double expected;
    } cases[] = {
        {linear, 0.0, 0.0},      {linear, 2.5, 25.0},
        {linear, 9.999, 99.99},  {linear, 10.0, 100.0},
        {smoothstep, 5.0, 50.0}, {smoothstep, 2.5, 15.625},
        {quadratic, 5.0, 25.0},  {quadratic, 2.5, 6.25},
        {hold, 0.0, 0.0},        {hold, 9.999, 0.0},
        {hold, 10.0, 100.0},     {7, 5.0, 0.0},  // a code no table holds behaves as hold
    };
    for (const auto& c : cases) {
        TestTrack t({{0, 0.0f, c.type}, {10, 100.0f, hold}});
        EXPECT_NEAR(sync_get_val(&t.view, c.row), c.expected, 1e-9) << "type " << c.type << " row " << c.row;
    }
}

TEST(GetVal, OutsideTheKeysTakesTheNearestEndKey)
{
    TestTrack t({{5, 7.0f, linear}, {15, 9.0f, quadratic}});
    const struct {
        double row;
        double expected;
    } cases[] = {
        {-1000.0, 7.0},
        {0.0, 7.0},
        {4.99, 7.0},
        {15.0, 9.0},
        {15.5, 9.0},
        {1e6, 9.0},
        // beyond the int range the row still lands past the keys
        {2147483648.0, 9.0},
        {3e9, 9.0},
        {1e300, 9.0},
        {HUGE_VAL, 9.0},
        {-2147483649.0, 7.0},
        {-3e9, 7.0},
        {-1e300, 7.0},
        {-HUGE_VAL, 7.0},
    };
    for (const auto& c : cases) EXPECT_EQ(sync_get_val(&t.view, c.row), c.expected) << "row " << c.row;
}

TEST(GetVal, EmptyTrackIsZeroAndOneKeyTrackIsConstant)
{
    TestTrack empty({});
    TestTrack single({{100, -3.5f, smoothstep}});
    for (double row : {-50.0, 0.0, 99.5, 100.0, 2928.0}) {
        EXPECT_EQ(sync_get_val(&empty.view, row), 0.0) << "row " << row;
        EXPECT_EQ(sync_get_val(&single.view, row), -3.5) << "row " << row;
    }
}

TEST(GetVal, NegativeRowsAreFlooredNotTruncated)
{
    // Row -0.5 must search row -1 (inside the first interval, t = 0.95);
    // truncating to 0 would land on the last key instead.
    TestTrack t({{-10, 0.0f, linear}, {0, 10.0f, hold}});
    EXPECT_DOUBLE_EQ(sync_get_val(&t.view, -0.5), 9.5);
    EXPECT_DOUBLE_EQ(sync_get_val(&t.view, -9.75), 0.25);
}

TEST(GetVal, DifferenceIsFloatEverythingElseDouble)
{
    // 1e8f - 0.1f rounds to 1e8 in float; a double difference would give
    // 50000000.05 at the midpoint instead of 50000000.1000000015.
    const float low = 0.1f;
    TestTrack wide({{0, low, linear}, {2, 1e8f, hold}});
    EXPECT_DOUBLE_EQ(sync_get_val(&wide.view, 1.0), 0.5 * 1e8 + double(low));

    // The result is not narrowed to float.
    TestTrack third({{0, 0.0f, linear}, {3, 1.0f, hold}});
    EXPECT_DOUBLE_EQ(sync_get_val(&third.view, 1.0), 1.0 / 3.0);
    EXPECT_NE(sync_get_val(&third.view, 1.0), double(float(1.0 / 3.0)));
}

TEST(GetVal, ReachesEachKeyExactlyOnItsRow)
{
    TestTrack t({{0, 1.0f, smoothstep}, {7, -2.25f, quadratic}, {9, 4.5f, linear}, {30, 0.0f, hold}});
    for (const key& k : t.keys) EXPECT_EQ(sync_get_val(&t.view, k.row), double(k.value)) << "row " << k.row;
}

}  // namespace
