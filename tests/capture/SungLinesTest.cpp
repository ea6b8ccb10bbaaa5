/*
 * Checks how two tracks, one choosing the sung line and one the word in it, turn into subtitle
 * cues. sungLines() gives each line the frames on which it and its words start, counted from the
 * span's start. The last test writes one such line as SRT and WebVTT.
 */
#include "capture/SungLines.h"
#include "facts/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The first frame whose row is `row` or later.
int frameAt(double row)
{
    // Row 14 is exactly frame 45; the 1e-9 stops a rounding error from making it 46.
    return static_cast<int>(std::ceil(rowToSeconds(row) * 60 - 1e-9));
}

struct Track {
    std::vector<key> keys;
    track record{const_cast<char*>("t"), nullptr, 0};
    explicit Track(std::vector<key> k) : keys(std::move(k))
    {
        // `record` points into this object's own `keys`, so a copied Track would still point at
        // the original's.
        record.keys = keys.data();
        record.key_count = static_cast<int32_t>(keys.size());
    }
};

constexpr int32_t hold = 0;

// Line 1 from row 10, its words stepping every 2 rows up to "fly"; line 2
// from row 30 with its first word; nothing from row 40.
const Track visible({{9, 0, hold}, {10, 1, hold}, {30, 2, hold}, {40, 0, hold}});
const Track index({{10, 0, hold}, {12, 1, hold}, {14, 2, hold}, {30, 0, hold}});

TEST(SungLines, CuesAndWordsStartOnTheFramesTheOverlayShowsThem)
{
    const std::vector<SungLine> lines = sungLines(visible.record, index.record, {0, frameAt(60)});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].firstFrame, frameAt(10));
    EXPECT_EQ(lines[0].endFrame, frameAt(30));
    EXPECT_EQ(lines[0].words.front(), "I");
    EXPECT_EQ(lines[0].wordFrames[1], frameAt(12));
    EXPECT_EQ(lines[0].wordFrames[2], frameAt(14));
    // The index never gets past 2 in this line, so its fourth word has no start frame.
    EXPECT_EQ(lines[0].wordFrames[3], -1);
    EXPECT_EQ(lines[1].firstFrame, frameAt(30));
    EXPECT_EQ(lines[1].endFrame, frameAt(40));
    EXPECT_EQ(lines[1].words.front(), "Demo");
}

TEST(SungLines, ASpanCountsFramesFromItsStartAndCutsTheLineItEndsIn)
{
    const std::vector<SungLine> lines =
        sungLines(visible.record, index.record, {frameAt(20), frameAt(35) - 1});
    ASSERT_EQ(lines.size(), 2u);
    // The line began at row 10, before the span, so its start is moved up to frame 0.
    EXPECT_EQ(lines[0].firstFrame, 0);
    EXPECT_EQ(lines[1].endFrame, frameAt(35) - frameAt(20));
}

TEST(SungLines, SrtAndWebVttText)
{
    // At 60 frames a second, 60, 90 and 150 are 1, 1.5 and 2.5 s. The word at -1 gets no time tag.
    const SungLine line{60, 150, {"Demo", "or", "die,"}, {60, 90, -1}};
    EXPECT_EQ(srtOf({line}), "1\n00:00:01,000 --> 00:00:02,500\nDemo or die,\n\n");
    EXPECT_EQ(webVttOf({line}), "WEBVTT\n\n00:00:01.000 --> 00:00:02.500\nDemo <00:00:01.500>or die,\n");
}

}  // namespace
