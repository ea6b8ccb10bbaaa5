// The subjects' light on small made-up frames: which pixels count, and how
// the sections are judged.
#include "report/JuryFigures.h"
#include "report/ShowReport.h"
#include "report/SubjectLight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int side = 12;

// In a frame `width` wide and `height` high, object 1 (the subject) fills
// rows and columns 2-9 with luma 100 + its column inside and 0 on its
// outline; object 2 (not a subject) fills the rest at 250.
struct Fixture {
    int width, height;
    std::vector<float> luma;
    std::vector<std::uint8_t> owners;
    explicit Fixture(int w = side, int h = side)
        : width(w), height(h), luma(std::size_t(w) * h, 250.0f), owners(std::size_t(w) * h, 2)
    {
        for (int y = 2; y <= 9; ++y)
            for (int x = 2; x <= 9; ++x) {
                const bool outline = x == 2 || x == 9 || y == 2 || y == 9;
                owners[y * w + x] = 1;
                luma[y * w + x] = outline ? 0.0f : 100.0f + x;
            }
    }
    SubjectLight measure(std::vector<bool> subjects) const
    {
        return subjectLight(luma, owners, width, height, subjects);
    }
};

TEST(SubjectLight, CountsTheSubjectsInsideOnly)
{
    const SubjectLight light = Fixture().measure({true, false});
    ASSERT_TRUE(light.seen);
    // Inside: columns 3-8, six pixels of each; a quarter of them are 107 or more.
    EXPECT_EQ(light.brightQuarter, 107.0);
    EXPECT_EQ(light.darkest, 103.0);
}

TEST(SubjectLight, ASubjectUnderOnePercentOfTheFrameIsNotSeen)
{
    // The 36 pixels inside are 1 % of a 60 x 60 frame.
    EXPECT_TRUE(Fixture(60, 60).measure({true, false}).seen);
    EXPECT_FALSE(Fixture(61, 60).measure({true, false}).seen);
    EXPECT_FALSE(Fixture().measure({false, false}).seen);
}

FrameSample sampleAt(double row, double bright, double dark)
{
    FrameSample s;
    s.row = row;
    s.scene = true;
    s.subjectLight = {true, bright, dark};
    return s;
}

TEST(SubjectLight, EverySectionMustBeBrightAndNoneDark)
{
    struct Case {
        double bright, dark;
        bool met;
        const char* marks;
    };
    const Case cases[] = {
        {200, 60, true, "b 200/60;"},
        {170, 60, false, "b 170!/60;"},
        {200, 30, false, "b 200/30!;"},
    };
    for (const Case& c : cases) {
        ShowReport report;
        report.settings.to = 40;
        report.sections = {{0, "a"}, {20, "b"}};
        report.samples = {sampleAt(0, 190, 50), sampleAt(10, 210, 70), sampleAt(20, c.bright, c.dark)};
        FrameSample unseen = sampleAt(30, 0, 0);
        unseen.subjectLight.seen = false;
        report.samples.push_back(unseen);
        const JuryGoal goal = subjectLightGoal(report);
        EXPECT_EQ(goal.met, c.met) << goal.figure;
        EXPECT_NE(goal.figure.find(" a 200/60; "), std::string::npos) << goal.figure;
        EXPECT_NE(goal.figure.find(c.marks), std::string::npos) << goal.figure;
    }
}

}  // namespace
