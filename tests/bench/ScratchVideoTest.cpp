// The capture bench's scratch video: a run killed outright leaves it, and the
// next run removes it, but not the scratch of a run that still goes on.
#include "bench/ScratchVideo.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

// Makes the scratch file in a child that then dies without cleaning up.
std::filesystem::path scratchOfKilledRun()
{
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const ScratchVideo scratch;
        std::ofstream(scratch.path()) << "video";
        const std::string path = scratch.path().string();
        (void)!write(channel[1], path.data(), path.size());
        _exit(0);
    }
    close(channel[1]);
    char path[4096] = {};
    (void)!read(channel[0], path, sizeof path - 1);
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return path;
}

TEST(ScratchVideo, TheNextRunRemovesWhatAKilledRunLeft)
{
    char folder[] = "/tmp/scratch-video-test.XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    setenv("TMPDIR", folder, 1);

    const std::filesystem::path abandoned = scratchOfKilledRun();
    ASSERT_TRUE(std::filesystem::exists(abandoned)) << abandoned;
    std::filesystem::path own;
    {
        const ScratchVideo running;
        own = running.path();
        std::ofstream(own) << "video";
        EXPECT_FALSE(std::filesystem::exists(abandoned));
        EXPECT_EQ(own.parent_path(), std::filesystem::path(folder));

        const ScratchVideo second;  // another run at the same time keeps ours
        EXPECT_TRUE(std::filesystem::exists(own));
    }
    EXPECT_FALSE(std::filesystem::exists(own));
    std::filesystem::remove_all(folder);
}

}  // namespace
