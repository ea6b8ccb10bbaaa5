// The rehearsal's transport on the real tune and a sound device: where a
// jump lands, what a pause holds, and that a jump never reads back early.
#include "assets/EmbeddedFile.h"
#include "driver/AudioDeviceHolder.h"
#include "driver/MusicHolder.h"
#include "facts/Timeline.h"
#include "rehearse/Transport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

class TransportTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetTraceLogLevel(LOG_WARNING);
        device_.emplace();
        music_.emplace(".ogg", embedded_music, static_cast<int>(embedded_music_len));
    }
    static void TearDownTestSuite()
    {
        music_.reset();
        device_.reset();
    }
    const Music& music() const { return music_->music(); }
    double lastRow() const { return GetMusicTimeLength(music()) * rows_per_second - 1.0; }

    static std::optional<AudioDeviceHolder> device_;
    static std::optional<MusicHolder> music_;
};

std::optional<AudioDeviceHolder> TransportTest::device_;
std::optional<MusicHolder> TransportTest::music_;

TEST_F(TransportTest, JumpsAreKeptInsideTheTune)
{
    Transport transport(music(), 100.0);
    const struct {
        double asked, landed;
    } cases[] = {{-40.0, 0.0}, {0.0, 0.0}, {1552.0, 1552.0}, {1e9, lastRow()}};
    transport.togglePause();
    for (const auto& c : cases) {
        EXPECT_EQ(transport.jumpTo(c.asked), c.landed) << c.asked;
        EXPECT_EQ(transport.row(), c.landed) << c.asked;
    }
}

TEST_F(TransportTest, PauseHoldsTheRowAndResumesFromIt)
{
    Transport transport(music(), 700.0);
    transport.togglePause();
    ASSERT_TRUE(transport.paused());
    const double held = transport.row();
    EXPECT_GE(held, 700.0);
    for (int i = 0; i < 5; ++i) {
        transport.feed();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(transport.row(), held);
    EXPECT_EQ(transport.musicSeconds(), musicSecondsAt(held));
    // A jump while paused stays paused at the new row.
    EXPECT_EQ(transport.jumpTo(1040.0), 1040.0);
    EXPECT_TRUE(transport.paused());
    EXPECT_EQ(transport.row(), 1040.0);

    transport.togglePause();
    EXPECT_FALSE(transport.paused());
    EXPECT_GE(transport.row(), 1040.0);
    EXPECT_LT(transport.row(), 1040.0 + 2 * rowsPerBeat);
}

// The tune's clock counts samples as a float: a jump to row 1552 would read
// back as 1551.99998, and show the keys before it.
TEST_F(TransportTest, AJumpNeverReadsBackBeforeItsRow)
{
    Transport transport(music(), 0.0);
    for (double row : {1552.0, 2064.0, 2576.0, 333.0}) {
        transport.jumpTo(row);
        EXPECT_GE(transport.row(), row);
        EXPECT_LT(transport.row(), row + 2 * rowsPerBeat);
    }
}

}  // namespace
