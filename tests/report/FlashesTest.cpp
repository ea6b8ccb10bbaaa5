// The flash counter on small made-up sequences: a strobe, a ramp, a red
// pulse, each over part of a 16 x 8 screen, at 60 frames a second.
#include "report/Flashes.h"
#include "report/JuryFigures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int width = 16, height = 8, framesPerSecond = 60;

using Rgb = std::array<unsigned char, 3>;

// The 8-bit sRGB grey of a relative luminance.
unsigned char greyOf(double luminance)
{
    const double c =
        luminance <= 0.0031308 ? luminance * 12.92 : 1.055 * std::pow(luminance, 1 / 2.4) - 0.055;
    return static_cast<unsigned char>(std::lround(c * 255));
}

Rgb grey(double luminance)
{
    const unsigned char g = greyOf(luminance);
    return {g, g, g};
}

// `frames` frames whose first `share` of pixels take colourAt(frame), the
// rest black; row = frame.
FlashCount run(int frames, double share, const std::function<Rgb(int)>& colourAt)
{
    FlashCounter counter(width, height, framesPerSecond);
    const int lit = static_cast<int>(std::lround(share * width * height));
    std::vector<unsigned char> rgba(4 * width * height, 255);
    for (int frame = 0; frame < frames; ++frame) {
        const Rgb colour = colourAt(frame);
        for (int p = 0; p < width * height; ++p)
            for (int c = 0; c < 3; ++c) rgba[4 * p + c] = p < lit ? colour[c] : 0;
        counter.add(frame, rgba.data());
    }
    return counter.count();
}

// `on` for the first `onFrames` of every `period` frames, `off` for the rest.
std::function<Rgb(int)> strobe(int period, int onFrames, Rgb on, Rgb off)
{
    return [=](int frame) { return frame % period < onFrames ? on : off; };
}

struct FlashCase {
    const char* name;
    double share;
    std::function<Rgb(int)> colourAt;
    double general, red;  // the most flashes in one second

    friend void PrintTo(const FlashCase& c, std::ostream* out) { *out << c.name; }
};

class FlashRule : public testing::TestWithParam<FlashCase> {};

TEST_P(FlashRule, CountsTheMostFlashesInASecond)
{
    const FlashCase& c = GetParam();
    const FlashCount count = run(3 * framesPerSecond, c.share, c.colourAt);
    EXPECT_EQ(count.frames, 3 * framesPerSecond);
    EXPECT_EQ(count.general.mostFlashes(), c.general);
    EXPECT_EQ(count.red.mostFlashes(), c.red);
    EXPECT_EQ(count.general.safe(), c.general <= 3);
    EXPECT_EQ(count.red.safe(), c.red <= 3);
    EXPECT_EQ(flashGoal(count).met, c.general <= 3 && c.red <= 3) << flashGoal(count).figure;
}

const Rgb white = grey(1.0), black = grey(0.0);
// Red whose luminance changes by less than a tenth: only the red rule sees it.
const Rgb darkRed{150, 0, 0}, dullRed{120, 50, 50};

// A triangle wave of luminance between 0 and 0.5, four times a second: no
// frame changes by a tenth, the ramps do.
Rgb ramp(int frame)
{
    const double phase = (frame % 15) / 15.0;
    return grey(phase < 0.5 ? phase : 1.0 - phase);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FlashRule,
    testing::Values(FlashCase{"ThreeASecondPasses", 1.0, strobe(20, 10, white, black), 3, 0},
                    FlashCase{"FourASecondFails", 1.0, strobe(15, 7, white, black), 4, 0},
                    FlashCase{"FourASecondOnAQuarterFails", 0.25, strobe(15, 7, white, black), 4, 0},
                    FlashCase{"FourASecondOnAFifthPasses", 0.2, strobe(15, 7, white, black), 0, 0},
                    FlashCase{"DarkToDarkerPasses", 1.0, strobe(15, 7, grey(0.09), black), 0, 0},
                    FlashCase{"BrightToBrighterPasses", 1.0, strobe(15, 7, white, grey(0.85)), 0, 0},
                    FlashCase{"SaturatedRedCounts", 1.0, strobe(15, 7, darkRed, black), 0, 4},
                    FlashCase{"UnsaturatedRedDoesNot", 1.0, strobe(15, 7, dullRed, black), 0, 0},
                    FlashCase{"ARampCountsAsAFlash", 1.0, ramp, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashRule, SaysWhereMoreThanThreeFallInASecond)
{
    // Four a second from frame 60 to 120 only.
    const FlashCount count = run(3 * framesPerSecond, 1.0, [](int frame) {
        return frame >= 60 && frame < 120 && frame % 15 < 7 ? white : black;
    });
    EXPECT_EQ(count.general.changes, (std::vector<double>{60, 67, 75, 82, 90, 97, 105, 112}));
    ASSERT_EQ(count.general.over.size(), 1u);
    EXPECT_EQ(count.general.over[0].from, 60);
    EXPECT_EQ(count.general.over[0].to, 127);  // the second from the change at 67
    EXPECT_EQ(count.general.over[0].flashes(), 4);
    EXPECT_EQ(count.general.mostFrom, 60);
    const JuryGoal goal = flashGoal(count);
    EXPECT_FALSE(goal.met);
    EXPECT_NE(goal.figure.find("most flashes in one second: 4 (from row 60.0) general, none red; more than "
                               "three at: general rows 60.0-127.0 (4 a second);"),
              std::string::npos)
        << goal.figure;
}

}  // namespace
