// The tune's strong changes, found from the sound: a fixture of tones that
// enter, leave and stay.
#include "facts/Timeline.h"
#include "report/TuneChanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int rate = 48000;

// A note of `hz` with five overtones, as an instrument spreads over the
// spectrum, at `level` from row `from` to row `to`, added to `samples`.
void addTone(std::vector<float>& samples, double hz, float level, double from, double to)
{
    const auto first = static_cast<std::size_t>(rowToSeconds(from) * rate);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(rowToSeconds(to) * rate));
    for (std::size_t i = first; i < last; ++i)
        for (int k = 1; k <= 6; ++k)
            samples[i] +=
                level / k * static_cast<float>(std::sin(2 * M_PI * hz * k * static_cast<double>(i) / rate));
}

std::vector<double> rowsOf(const std::vector<TuneChange>& changes)
{
    std::vector<double> rows;
    for (const TuneChange& change : changes) rows.push_back(change.row);
    return rows;
}

TEST(TuneChanges, FindsEntriesAndDropOutsOnTheirBeat)
{
    std::vector<float> samples(static_cast<std::size_t>(rowToSeconds(400) * rate), 0.0f);
    addTone(samples, 110, 0.3f, 0, 400);     // a bass throughout: no change
    addTone(samples, 880, 0.2f, 96, 400);    // a lead enters
    addTone(samples, 2000, 0.2f, 200, 296);  // a bell enters, then leaves
    EXPECT_EQ(rowsOf(strongChanges(samples, rate, 0, 400)), (std::vector<double>{96, 200, 296}));
    // Only the rows asked for.
    EXPECT_EQ(rowsOf(strongChanges(samples, rate, 150, 250)), std::vector<double>{200});
}

TEST(TuneChanges, SteadySoundOrSilenceHasNone)
{
    std::vector<float> samples(static_cast<std::size_t>(rowToSeconds(300) * rate), 0.0f);
    EXPECT_TRUE(strongChanges(samples, rate, 0, 300).empty());
    addTone(samples, 440, 0.3f, 0, 300);
    const std::vector<TuneChange> changes = strongChanges(samples, rate, 0, 300);
    EXPECT_TRUE(changes.empty()) << changes.front().row << " " << changes.front().strength;
}

TEST(TuneChanges, KeepsTheStrongerOfTwoCloseChanges)
{
    std::vector<float> samples(static_cast<std::size_t>(rowToSeconds(300) * rate), 0.0f);
    addTone(samples, 220, 0.3f, 0, 300);
    addTone(samples, 1760, 0.003f, 96, 300);  // a faint entry
    addTone(samples, 1000, 0.3f, 104, 300);   // a loud one a beat later
    const std::vector<TuneChange> changes = strongChanges(samples, rate, 0, 300);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].row, 104);
}

}  // namespace
