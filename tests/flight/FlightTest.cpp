// The flight against its storyboard, rendered off screen: every scene row has
// its subject in view and lit, the eye stays out of the models, and the
// karaoke line stays clear of geometry while it runs.
#include "driver/EndOfDemoSwitch.h"
#include "facts/Screen.h"
#include "offscreen/Coverage.h"
#include "offscreen/EyeClearance.h"
#include "facts/Timeline.h"
#include "offscreen/FrameGrabber.h"
#include "offscreen/ObjectMasks.h"
#include "offscreen/Storyboard.h"
#include "sync/ShowEnd.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {

class Flight : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        storyboard = new Storyboard(Storyboard::read(ORV_STORYBOARD_FILE));
        grabber = new FrameGrabber();
        meter = new CoverageMeter(*grabber, *storyboard);
    }
    static void TearDownTestSuite()
    {
        delete meter;
        delete grabber;
        delete storyboard;
    }

    static bool isSceneRow(double row)
    {
        return switchPositionAt(grabber->intro().tracks().endOfDemoSwitch, row) == SwitchPosition::Scene;
    }

    static inline Storyboard* storyboard = nullptr;
    static inline FrameGrabber* grabber = nullptr;
    static inline CoverageMeter* meter = nullptr;
};

int objectIndex(const ObjectNames& names, const std::string& model)
{
    const auto found = std::find(names.models.begin(), names.models.end(), model);
    return found == names.models.end() ? -1 : static_cast<int>(found - names.models.begin());
}

TEST_F(Flight, EverySubjectIsASceneObject)
{
    const ObjectNames& names = meter->names();
    for (const Shot& shot : storyboard->shots()) {
        for (const std::string& subject : shot.subjects) {
            const bool named =
                std::any_of(names.models.begin(), names.models.end(), [&](const std::string& model) {
                    Shot only;
                    only.subjects = {subject};
                    return isSubject(model, only);
                });
            EXPECT_TRUE(named) << subject << " in shot " << shot.from << "-" << shot.to;
        }
    }
}

// The masks must line up with the frame: where no object is drawn, the frame
// is black background (or the karaoke text).
TEST_F(Flight, MasksMatchTheRenderedFrame)
{
    ObjectMasks masks(screenWidth, screenHeight);
    for (double row : {500.0, 1600.0, 2200.0, 2700.0}) {
        SCOPED_TRACE(row);
        std::optional<Image> frame = grabber->grab(row);
        ASSERT_TRUE(frame);
        ImageFormat(&*frame, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        const std::vector<std::uint8_t> owners =
            masks.draw(grabber->intro().objects(), grabber->intro().camera());
        const auto* pixels = static_cast<const std::uint8_t*>(frame->data);
        // The frame's edges are smoothed: a pixel beside an object takes some of its colour.
        const auto besideAnObject = [&](std::size_t p) {
            const int x = static_cast<int>(p % screenWidth), y = static_cast<int>(p / screenWidth);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= screenWidth || ny >= screenHeight) continue;
                    if (owners[static_cast<std::size_t>(ny) * screenWidth + nx] != 0) return true;
                }
            return false;
        };
        long background = 0, blackBackground = 0, covered = 0;
        for (std::size_t p = 0; p < owners.size(); ++p) {
            if (p / screenWidth >= 1010) continue;  // the karaoke line's strip
            const std::uint8_t brightest = std::max({pixels[4 * p], pixels[4 * p + 1], pixels[4 * p + 2]});
            if (owners[p] == 0 && besideAnObject(p)) continue;
            if (owners[p] == 0) {
                ++background;
                if (brightest <= 8) ++blackBackground;
            } else {
                ++covered;
            }
        }
        UnloadImage(*frame);
        EXPECT_GT(covered, 0);
        EXPECT_GT(blackBackground, background * 995 / 1000) << blackBackground << " of " << background;
    }
}

TEST_F(Flight, NoSceneRowIsFlagged)
{
    // Every 32 rows keeps this quick; the frame tool's report runs every 4.
    for (double row = 0.0; row < sceneEndRow(); row += 32.0) {
        const RowCoverage coverage = meter->measure(row);
        ASSERT_TRUE(coverage.scene) << "row " << row;
        std::string flags;
        for (const std::string& flag : coverage.flags) flags += flag + " ";
        EXPECT_TRUE(coverage.flags.empty()) << "row " << row << ": " << flags << "subject "
                                            << coverage.subjectShare << ", lit " << coverage.lit;
    }
}

TEST_F(Flight, KaraokeLineIsNeverBehindGeometry)
{
    for (double row = 2064.0; row < 2576.0; row += 8.0) {
        ASSERT_TRUE(isSceneRow(row));
        EXPECT_EQ(meter->karaokeHidden(row), 0.0) << "row " << row;
    }
}

// Pure CPU, every other row: the eye stays out of every model and far enough
// from all geometry that the near plane (0.01) never cuts into it.
TEST_F(Flight, EyeStaysClearOfTheModels)
{
    Intro& intro = grabber->intro();
    const ObjectNames& names = meter->names();
    double closest = 1e9;
    double closestRow = 0.0;
    for (double row = 0.0; row < sceneEndRow(); row += 2.0) {
        ASSERT_TRUE(isSceneRow(row));
        intro.updateScene(row, musicSecondsAt(row));
        const EyeClearance clearance = eyeClearance(intro.objects(), intro.camera().position);
        EXPECT_EQ(clearance.insideObject, -1)
            << "row " << row << ": inside " << names.columns[std::max(clearance.insideObject, 0)];
        if (clearance.nearest < closest) {
            closest = clearance.nearest;
            closestRow = row;
        }
    }
    EXPECT_GE(closest, 0.5) << "at row " << closestRow;
}

TEST_F(Flight, ClearanceSeesTheEyeInsideAPlanet)
{
    Intro& intro = grabber->intro();
    intro.updateScene(1600.0, musicSecondsAt(1600.0));
    const int planet = objectIndex(meter->names(), "music_planet");
    ASSERT_GE(planet, 0);

    const EyeClearance inside = eyeClearance(intro.objects(), Vector3{0, -70, 1570});
    EXPECT_NE(inside.insideObject, -1);
    EXPECT_NEAR(inside.nearest, 16.0, 1.0);  // the planets' radius, give or take their relief

    const EyeClearance above = eyeClearance(intro.objects(), Vector3{0, -70, 1530});  // 40 units in front
    EXPECT_EQ(above.insideObject, -1);
    EXPECT_NEAR(above.nearest, 24.0, 1.5);
}

}  // namespace
