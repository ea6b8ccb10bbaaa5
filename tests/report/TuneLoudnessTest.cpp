// The loudness a span of rows is given from the meter's momentary windows.
#include "facts/Timeline.h"
#include "report/TuneLoudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The meter's lines for 100 ms frames from 0 s, one momentary value each.
std::string meterLines(const std::vector<double>& lufs)
{
    std::string text;
    for (std::size_t i = 0; i < lufs.size(); ++i)
        text += "frame:" + std::to_string(i) + " pts:" + std::to_string(4800 * i) +
                " pts_time:" + std::to_string(0.1 * static_cast<double>(i)) +
                "\nlavfi.r128.M=" + std::to_string(lufs[i]) + "\n";
    return text;
}

TEST(TuneLoudness, AveragesEnergyOverTheWindowsInsideTheSpan)
{
    // 2 s at -20 LUFS, then 2 s at -10.
    std::vector<double> lufs(40, -20.0);
    for (std::size_t i = 20; i < lufs.size(); ++i) lufs[i] = -10.0;
    const TuneLoudness loudness = TuneLoudness::parse(meterLines(lufs));
    const double rowsPerSecond = rows_per_second;

    EXPECT_NEAR(loudness.over(0.0, 2.0 * rowsPerSecond), -20.0, 1e-6);
    EXPECT_NEAR(loudness.over(2.0 * rowsPerSecond, 4.0 * rowsPerSecond), -10.0, 1e-6);
    // Windows ending from 1.4 s to 3 s: seven at -20 and ten at -10, averaged
    // as energy, not as the values (which would give -14.1).
    const double both = loudness.over(1.0 * rowsPerSecond, 3.0 * rowsPerSecond);
    EXPECT_NEAR(both, 10.0 * std::log10((7 * 0.01 + 10 * 0.1) / 17), 1e-6);
    // A span shorter than one window holds none.
    EXPECT_TRUE(std::isnan(loudness.over(0.0, 0.3 * rowsPerSecond)));
}

TEST(TuneLoudness, ReadsNothingFromOtherOutput)
{
    EXPECT_TRUE(TuneLoudness::parse("").empty());
    EXPECT_TRUE(TuneLoudness::parse("lavfi.r128.M=-20\n").empty());  // no frame time before it
}

}  // namespace
