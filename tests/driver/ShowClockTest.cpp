#include "driver/ShowClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr double mixingPeriod = 0.0063;  // what a PulseAudio device reports in

// A paced device: it reports what it has taken, in whole mixing periods,
// from `startDelay` on, at `rate` times the monotonic clock.
std::function<double(double)> pacedDevice(double startDelay = 0.0, double rate = 1.0)
{
    return [=](double now) {
        if (now < startDelay) return 0.0;
        return std::floor((now - startDelay) * rate / mixingPeriod) * mixingPeriod;
    };
}

struct Frames {
    std::vector<double> times;
    std::vector<double> seconds;
    std::vector<double> reported;

    // How unevenly the clock moves against the frames' own spacing.
    double stepDeviation(std::size_t from = 1) const
    {
        std::vector<double> d;
        for (std::size_t i = std::max<std::size_t>(from, 1); i < times.size(); ++i)
            d.push_back((seconds[i] - seconds[i - 1]) - (times[i] - times[i - 1]));
        double mean = 0;
        for (double x : d) mean += x;
        mean /= static_cast<double>(d.size());
        double sum = 0;
        for (double x : d) sum += (x - mean) * (x - mean);
        return std::sqrt(sum / static_cast<double>(d.size()));
    }

    int backwardSteps() const
    {
        int count = 0;
        for (std::size_t i = 1; i < seconds.size(); ++i) count += seconds[i] < seconds[i - 1];
        return count;
    }
};

// Frames every `frame` seconds from `from` to `to`.
Frames play(ShowClock& clock, const std::function<double(double)>& device, double from, double to,
            double frame)
{
    Frames run;
    for (double now = from; now < to; now += frame) {
        const double reported = device(now);
        run.times.push_back(now);
        run.reported.push_back(reported);
        run.seconds.push_back(clock.update(now, reported));
    }
    return run;
}

TEST(ShowClock, RunsSmoothlyBetweenTheDevicesSteps)
{
    ShowClock clock;
    clock.start(0.0, 0.0);
    const Frames run = play(clock, pacedDevice(), 0.0, 20.0, 1.0 / 60.0);

    // The device's own reports step by 12.6 or 18.9 ms a frame.
    Frames raw = run;
    raw.seconds = run.reported;
    EXPECT_GT(raw.stepDeviation(), 0.002);
    EXPECT_LT(run.stepDeviation(60), 0.0005);
    EXPECT_EQ(run.backwardSteps(), 0);
    // It stays with the device: within a mixing period of what it reports.
    for (std::size_t i = 60; i < run.times.size(); ++i)
        ASSERT_NEAR(run.seconds[i], run.reported[i], mixingPeriod) << "at " << run.times[i];
}

TEST(ShowClock, HoldsAtTheStartUntilTheTuneIsHeard)
{
    ShowClock clock;
    clock.start(0.0, 0.0);
    const Frames waiting = play(clock, pacedDevice(2.0), 0.0, 2.0, 1.0 / 60.0);
    for (double seconds : waiting.seconds) ASSERT_EQ(seconds, 0.0);
    EXPECT_FALSE(clock.running());

    const Frames heard = play(clock, pacedDevice(2.0), 2.01, 4.0, 1.0 / 60.0);
    EXPECT_TRUE(clock.running());
    EXPECT_NEAR(heard.seconds.back(), 2.0, 0.01);
}

TEST(ShowClock, FollowsADeviceThatRunsSlowOrFast)
{
    for (double rate : {0.999, 1.001}) {
        ShowClock clock;
        clock.start(0.0, 0.0);
        const Frames run = play(clock, pacedDevice(0.0, rate), 0.0, 60.0, 1.0 / 60.0);
        EXPECT_NEAR(run.seconds.back(), run.reported.back(), mixingPeriod) << "rate " << rate;
        EXPECT_LT(run.stepDeviation(60), 0.0005) << "rate " << rate;
        EXPECT_EQ(run.backwardSteps(), 0) << "rate " << rate;
    }
}

TEST(ShowClock, SlowFramesShowTheReportedPosition)
{
    ShowClock clock;
    clock.start(0.0, 0.0);
    const Frames run = play(clock, pacedDevice(), 0.0, 10.0, 0.5);
    for (std::size_t i = 2; i < run.times.size(); ++i)
        EXPECT_NEAR(run.seconds[i], run.reported[i], 0.001) << "at " << run.times[i];
    EXPECT_FALSE(clock.lost());
}

// A stalled tune (the stream ran dry) and a frame that took too long to
// notice the device moved on: the clock waits for the first and jumps to the
// second, and never goes back.
TEST(ShowClock, WaitsForAStalledTuneAndCatchesUpWhenBehind)
{
    ShowClock clock;
    clock.start(0.0, 0.0);
    const auto stallAtOne = [](double now) { return now < 1.0 ? now : now < 1.3 ? 1.0 : now - 0.3; };
    const Frames stalled = play(clock, stallAtOne, 0.0, 3.0, 1.0 / 60.0);
    EXPECT_EQ(stalled.backwardSteps(), 0);
    for (std::size_t i = 0; i < stalled.times.size(); ++i)
        ASSERT_LE(stalled.seconds[i] - stalled.reported[i], ShowClock::reanchorSeconds + 1.0 / 60.0)
            << "at " << stalled.times[i];
    EXPECT_NEAR(stalled.seconds.back(), stalled.reported.back(), 0.005);
    EXPECT_FALSE(clock.lost()) << "a stall of 0.3 s is not a lost tune";

    ShowClock behind;
    behind.start(0.0, 0.0);
    behind.update(0.0, 0.001);
    behind.update(1.0 / 60.0, 0.2);  // the device took 200 ms in one frame
    EXPECT_DOUBLE_EQ(behind.seconds(), 0.2);

    // A slow frame during which the tune lost 150 ms: the frame shows
    // where the tune is, not the frame before's row.
    ShowClock slowed;
    slowed.start(0.0, 0.0);
    slowed.update(0.0, 0.001);
    slowed.update(1.0, 1.0);
    slowed.update(2.0, 1.85);
    EXPECT_DOUBLE_EQ(slowed.seconds(), 1.85);
}

// Seeks, resumes and replays restart the clock at the new position; it
// holds there, as long as the stream still reports the position it was
// given (which may round differently), then moves on with the tune.
TEST(ShowClock, RestartsAtASeekAndHoldsUntilTheDeviceMoves)
{
    ShowClock clock;
    clock.start(0.0, 0.0);
    play(clock, pacedDevice(), 0.0, 5.0, 1.0 / 60.0);

    struct Case {
        const char* what;
        double to;
        double reportedThere;
    };
    for (const Case& c :
         {Case{"forward", 83.1428571, 83.142853}, Case{"back", 1.5, 1.5}, Case{"to the start", 0.0, 0.0}}) {
        clock.start(c.to, c.reportedThere);
        // A pause, or the device slow to take the new buffers.
        for (double now = 5.0; now < 6.0; now += 1.0 / 60.0) clock.update(now, c.reportedThere);
        EXPECT_EQ(clock.seconds(), c.to) << c.what;
        EXPECT_FALSE(clock.running()) << c.what;
        clock.update(6.0, c.reportedThere + mixingPeriod);
        EXPECT_TRUE(clock.running()) << c.what;
        EXPECT_NEAR(clock.seconds(), c.to + mixingPeriod, 1e-5) << c.what;
        const double before = clock.seconds();
        clock.update(6.0 + 1.0 / 60.0, c.reportedThere + mixingPeriod);
        EXPECT_GT(clock.seconds(), before) << c.what;
    }
}

// The device stops taking the tune (its server died, it was unplugged) or
// never starts: the clock waits for it a while, then runs on the monotonic
// clock alone, so the show still reaches its end. A slow start or slow
// frames are not a lost tune.
TEST(ShowClock, RunsOnWithoutALostTune)
{
    const auto stopsAtTen = [](double now) { return pacedDevice()(std::min(now, 10.0)); };
    const auto never = [](double) { return 0.0; };
    struct Case {
        const char* what;
        std::function<double(double)> device;
        double frame;
        std::optional<double> lostAt;  // when the clock should give up waiting
        double heardUntil;             // the tune's last move
    };
    constexpr double midShow = 10.0 + ShowClock::silentSeconds;
    for (const Case& c : {
             Case{"gone mid-show", stopsAtTen, 1.0 / 60.0, midShow, 10.0},
             Case{"gone mid-show, slow frames", stopsAtTen, 0.3, midShow, 10.0},
             Case{"never heard", never, 1.0 / 60.0, ShowClock::unheardSeconds, 0.0},
             Case{"slow to start", pacedDevice(3.0), 1.0 / 60.0, std::nullopt, 20.0},
             Case{"frames slower than a sub-buffer", pacedDevice(), 0.7, std::nullopt, 20.0},
         }) {
        ShowClock clock;
        clock.start(0.0, 0.0);
        std::optional<double> lostAt;
        double lostSeconds = 0.0;
        double frozenSince = 0.0;
        double longestFreeze = 0.0;
        double last = 0.0;
        for (double now = 0.0; now < 20.0; now += c.frame) {
            const double seconds = clock.update(now, c.device(now));
            ASSERT_GE(seconds, last) << c.what << " at " << now;
            if (seconds > last || now == 0.0) frozenSince = now;
            longestFreeze = std::max(longestFreeze, now - frozenSince);
            last = seconds;
            if (clock.lost() && !lostAt) {
                lostAt = now;
                lostSeconds = seconds;
            }
            // Lost, it moves with the monotonic clock, frame by frame.
            if (lostAt) {
                ASSERT_NEAR(seconds - lostSeconds, now - *lostAt, 1e-9) << c.what << " at " << now;
            }
        }
        ASSERT_EQ(lostAt.has_value(), c.lostAt.has_value()) << c.what;
        EXPECT_FALSE(clock.heardAgain()) << c.what;
        if (!c.lostAt) continue;
        EXPECT_GE(*lostAt, *c.lostAt) << c.what;
        EXPECT_LE(*lostAt, *c.lostAt + 2 * c.frame) << c.what;  // frames see the last move late
        // The picture stood still no longer than the clock waited, and
        // goes on from where the tune was last heard.
        EXPECT_LE(longestFreeze, *c.lostAt - c.heardUntil + c.frame) << c.what;
        EXPECT_NEAR(lostSeconds, c.heardUntil, ShowClock::reanchorSeconds + c.frame) << c.what;
    }
}

// A tune heard again (a browser resumed its audio) plays from where it
// stopped, behind the picture: the clock says so, and once the tune is moved
// to the picture it follows the tune again. A move while the tune is lost
// (a jump in the rehearsal player) runs on from there without waiting.
TEST(ShowClock, RejoinsATuneHeardAgain)
{
    ShowClock clock;
    clock.start(0.0, 0.0);
    const auto stopsAtTen = [](double now) { return pacedDevice()(std::min(now, 10.0)); };
    play(clock, stopsAtTen, 0.0, 12.0, 1.0 / 60.0);
    clock.update(12.0, 10.0);
    ASSERT_TRUE(clock.lost());

    clock.start(30.0, 10.0);
    EXPECT_TRUE(clock.lost());
    EXPECT_NEAR(clock.update(12.5, 10.0), 30.0 + 0.5, 1e-9) << "a jump while lost runs on from there";
    EXPECT_FALSE(clock.heardAgain());

    // The tune goes on from 10 s; the picture is at 31.
    const double at = clock.update(13.0, 10.0063);
    EXPECT_TRUE(clock.heardAgain());
    EXPECT_TRUE(clock.lost()) << "the tune is behind the picture until it is moved";
    EXPECT_NEAR(at, 31.0, 1e-9);

    clock.rejoin(at, at);
    EXPECT_FALSE(clock.lost());
    EXPECT_FALSE(clock.heardAgain());
    EXPECT_EQ(clock.update(13.1, at), at) << "holds until the tune is heard from there";
    const Frames run = play(
        clock, [&](double now) { return at + pacedDevice(13.2)(now); }, 13.2, 20.0, 1.0 / 60.0);
    EXPECT_FALSE(clock.lost());
    EXPECT_NEAR(run.seconds.back(), run.reported.back(), mixingPeriod);
}

// A device heard again that dies before it takes the tune at the picture's
// position: the picture waits for it no longer than for a playing tune.
TEST(ShowClock, GivesUpOnARejoinedTuneAsOnAPlayingOne)
{
    ShowClock clock;
    clock.start(0.0, 0.0);
    play(clock, pacedDevice(), 0.0, 5.0, 1.0 / 60.0);
    clock.update(5.0 + ShowClock::silentSeconds + 0.1, pacedDevice()(5.0));
    ASSERT_TRUE(clock.lost());

    const double at = clock.seconds();
    clock.rejoin(at, 1.0);
    double now = 6.0;
    for (; now < 10.0 && !clock.lost(); now += 1.0 / 60.0) clock.update(now, 1.0);
    EXPECT_TRUE(clock.lost());
    EXPECT_LE(now - 6.0, ShowClock::silentSeconds + 2.0 / 60.0) << "the picture stood still that long";
}

}  // namespace
