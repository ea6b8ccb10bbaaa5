#include "driver/AudioDeviceWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

// A piece that does not answer (a sound server that hangs) keeps the caller
// waiting only as long as it asks, refuses a second piece meanwhile, and is
// left to its thread when its owner goes.
TEST(AudioDeviceWork, NeverWaitsLongerThanAsked)
{
    auto answer = std::make_shared<std::promise<void>>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        AudioDeviceWork work;
        EXPECT_TRUE(work.done());
        work.start([answered = answer->get_future().share(), finished] {
            answered.wait();
            *finished = true;
        });
        const auto before = std::chrono::steady_clock::now();
        EXPECT_FALSE(work.waitFor(0.2));
        EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(190));
        EXPECT_FALSE(work.done());
        EXPECT_THROW(work.start([] {}), std::logic_error);
    }
    // Its owner gone, the piece still ends when it is answered.
    answer->set_value();
    for (int i = 0; i < 200 && !*finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(*finished);
}

TEST(AudioDeviceWork, RunsPiecesOneAfterAnother)
{
    AudioDeviceWork work;
    int order = 0;
    work.start([&] { order = order * 10 + 1; });
    ASSERT_TRUE(work.waitFor(5.0));
    work.start([&] { order = order * 10 + 2; });
    ASSERT_TRUE(work.waitFor(5.0));
    EXPECT_TRUE(work.done());
    EXPECT_EQ(order, 12);
}

}  // namespace
