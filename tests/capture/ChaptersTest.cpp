/*
 * Checks how score sections become video chapters of at least ten seconds, and how chapters are
 * written as text. Each merge case gives sections by row and a span of frames; chaptersOf() must
 * return chapters that follow one another without gaps, counted from the span's start. The real
 * score then goes through the same function, and the last test covers timestamps and ffmpeg
 * metadata.
 */
#include "capture/Chapters.h"
#include "facts/Screen.h"
#include "facts/Timeline.h"
#include "Score.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int tenSeconds = 10 * framesPerSecond;

int frameAt(double row)
{
    // The first frame at or after the row: at 56 rows in 3 s, row 200 is frame 642.86, so 643. The
    // 1e-9 keeps a row that falls exactly on a frame from being rounded up to the next by
    // floating-point error.
    return static_cast<int>(std::ceil(rowToSeconds(row) * framesPerSecond - 1e-9));
}

struct Merge {
    // Shown when a case fails. The test's own name is built from the index, because gtest allows
    // no spaces there.
    const char* what;
    std::vector<Section> sections;
    // Both ends are included, so the cases subtract 1 from the frame where the last section should
    // stop.
    FrameSpan span;
    std::vector<std::pair<int, std::string>> expected;  // first frame, title
};

class ChapterMerge : public testing::TestWithParam<Merge> {};

TEST_P(ChapterMerge, GivesChaptersOfTenSecondsOrMore)
{
    const Merge& merge = GetParam();
    const std::vector<Chapter> chapters = chaptersOf(merge.sections, merge.span);
    ASSERT_EQ(chapters.size(), merge.expected.size()) << merge.what;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        EXPECT_EQ(chapters[i].firstFrame, merge.expected[i].first) << merge.what << ", chapter " << i;
        EXPECT_EQ(chapters[i].title, merge.expected[i].second) << merge.what << ", chapter " << i;
        // endFrame is exclusive: a chapter stops where the next starts, and the last one at the
        // span's frame count.
        const int end = i + 1 < chapters.size() ? chapters[i + 1].firstFrame : merge.span.count();
        EXPECT_EQ(chapters[i].endFrame, end) << merge.what << ", chapter " << i;
    }
}

// 187 rows are a little over 10 s; 100 rows about 5.4 s.
INSTANTIATE_TEST_SUITE_P(
    Runs, ChapterMerge,
    testing::Values(Merge{"long sections stand alone",
                          {{0, "A"}, {200, "B"}, {400, "C"}},
                          {0, frameAt(600) - 1},
                          {{0, "A"}, {frameAt(200), "B"}, {frameAt(400), "C"}}},
                    Merge{"short ones in a row that reach 10 s stand under the first title",
                          {{0, "A"}, {200, "B"}, {300, "C"}, {400, "D"}},
                          {0, frameAt(600) - 1},
                          {{0, "A"}, {frameAt(200), "B"}, {frameAt(400), "D"}}},
                    Merge{"a short one alone joins the chapter before",
                          {{0, "A"}, {200, "B"}, {250, "C"}},
                          {0, frameAt(450) - 1},
                          {{0, "A"}, {frameAt(250), "C"}}},
                    Merge{"a short one at the start joins the next",
                          {{0, "A"}, {50, "B"}, {300, "C"}},
                          {0, frameAt(500) - 1},
                          {{0, "B"}, {frameAt(300), "C"}}},
                    Merge{"a short one at the end joins the one before",
                          {{0, "A"}, {200, "B"}, {400, "C"}},
                          {0, frameAt(450) - 1},
                          {{0, "A"}, {frameAt(200), "B"}}},
                    Merge{"a span starts its first chapter on its first frame",
                          {{0, "A"}, {200, "B"}, {600, "C"}},
                          {frameAt(150), frameAt(800) - 1},
                          {{0, "B"}, {frameAt(600) - frameAt(150), "C"}}},
                    Merge{"a span under 10 s is one chapter",
                          {{0, "A"}, {200, "B"}},
                          {frameAt(190), frameAt(230)},
                          {{0, "A"}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ShowChapters, TheScoreGivesAtLeastThreeChaptersOfTenSecondsFromZero)
{
    std::vector<Section> sections;
    for (const synth::Marker& marker : synth::readScore(ORV_SCORE_DIR).markers)
        sections.push_back({marker.row, marker.label});
    // The span stops on the last marker's own frame, leaving that section a single frame, which
    // has to be merged for the ten-second check below to hold.
    const FrameSpan show{0, frameAt(sections.back().row)};
    const std::vector<Chapter> chapters = chaptersOf(sections, show);
    ASSERT_GE(chapters.size(), 3u);
    EXPECT_EQ(chapters.front().firstFrame, 0);
    for (const Chapter& chapter : chapters)
        EXPECT_GE(chapter.endFrame - chapter.firstFrame, tenSeconds) << chapter.title;
}

TEST(ChapterText, TimestampsAndMetadataAsSitesAndFfmpegReadThem)
{
    EXPECT_EQ(timestamp(0), "0:00");
    // Part seconds are dropped: 61 s and 59 frames is still 1:01.
    EXPECT_EQ(timestamp(61 * framesPerSecond + 59), "1:01");
    EXPECT_EQ(timestamp(3723 * framesPerSecond), "1:02:03");
    // With a time base of 1/60 the frame numbers stand as they are; `;` and `=` in a title need a
    // backslash.
    EXPECT_EQ(ffmetadataOf({{0, 120, "Drop; a=b"}}),
              ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/60\nSTART=0\nEND=120\ntitle=Drop\\; a\\=b\n");
}

}  // namespace
