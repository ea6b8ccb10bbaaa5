/*
 * Starts a helper process from a parent holding 600 MB and checks that the figure it prints covers
 * its own memory alone. runChild() pairs that figure with the kernel's maximum for children, so
 * the test can show that the two disagree. The parser of the printed line is then checked on fixed
 * text.
 */
#include "bench/OwnPeakMemory.h"
#include "capture/ChildProcess.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long parentMegabytes = 600;

struct Said {
    double megabytes;
    double childrenMaxrssMegabytes;
};

Said runChild(long megabytes)
{
    ChildProcess child({ORV_PEAK_MEMORY_CHILD, std::to_string(megabytes)}, ChildProcess::Pipe::FromOutput);
    const std::optional<std::string> output = child.readOutput();
    const std::optional<int> status = child.wait();
    EXPECT_TRUE(status && *status == 0) << (status ? child.describe(*status) : "interrupted");
    const std::optional<double> said = output ? saidPeakMegabytes(*output) : std::nullopt;
    EXPECT_TRUE(said) << "the child said: " << output.value_or("");
    // RUSAGE_CHILDREN counts only children already waited for, so this must follow wait(). Linux
    // gives ru_maxrss in kilobytes, hence the 1024.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return {said.value_or(0.0), static_cast<double>(children.ru_maxrss) / 1024.0};
}

}  // namespace

// A small child started by a large parent: the parent's peak must not show
// up as the child's, as it does in ru_maxrss across exec.
TEST(OwnPeakMemory, ASmallChildOfALargeParentSaysASmallFigure)
{
    std::vector<char> parent(parentMegabytes * 1024 * 1024);
    // Writing to the pages makes them resident; the peak would not be sure to count them
    // otherwise.
    std::memset(parent.data(), 1, parent.size());
    ASSERT_GE(ownPeakResidentBytes(), parentMegabytes * 1024 * 1024);

    const Said small = runChild(0);
    EXPECT_GE(small.childrenMaxrssMegabytes, parentMegabytes)
        << "the fixture no longer shows the carried peak";
    EXPECT_GT(small.megabytes, 0.0);
    EXPECT_LT(small.megabytes, 20.0);

    const Said holding = runChild(100);
    // The 100 MB held, plus the same allowance of 20 MB as above.
    EXPECT_GE(holding.megabytes, 100.0);
    EXPECT_LT(holding.megabytes, 120.0);
    EXPECT_EQ(parent[parent.size() / 2], 1);
}

TEST(OwnPeakMemory, NoFigureWhereNoneWasSaid)
{
    EXPECT_FALSE(saidPeakMegabytes("first frame shown after 0.5\n"));
    // Zero counts as no figure, not as a peak of 0.0.
    EXPECT_FALSE(saidPeakMegabytes("own peak memory 0 bytes\n"));
    ASSERT_TRUE(saidPeakMegabytes("first frame shown after 0.5\nown peak memory 2097152 bytes\n"));
    EXPECT_DOUBLE_EQ(*saidPeakMegabytes("own peak memory 2097152 bytes\n"), 2.0);
}
