#include "overlay/KaraokeLayout.h"
#include "overlay/KaraokeLines.h"

#include <gtest/gtest.h>
#include <raylib.h>

namespace {

// MeasureText needs raylib's default font, which comes with a window.
class KaraokeLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SetTraceLogLevel(LOG_ERROR);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(320, 200, "karaoke layout");
        ASSERT_TRUE(IsWindowReady());
    }
    static void TearDownTestSuite() { CloseWindow(); }

    static int measure(const char* text) { return MeasureText(text, karaokeFontSize); }
};

}  // namespace

TEST_F(KaraokeLayoutTest, CentresEachLineWithOneSpaceBetweenWords)
{
    for (int line : {1, 2}) {
        const auto words = karaoke::line(line);
        const KaraokeLayout layout = layoutKaraoke(line, 0, measure);
        ASSERT_EQ(layout.count, static_cast<int>(words.size()));

        const int space = measure(" ");
        int width = space * (layout.count - 1);
        for (auto word : words) width += measure(word.data());
        EXPECT_EQ(layout.words[0].x, static_cast<int>(960 - width * 0.5)) << "line " << line;

        double x = 960 - width * 0.5;
        for (int i = 0; i < layout.count; ++i) {
            EXPECT_EQ(layout.words[i].text, words[i]);
            EXPECT_EQ(layout.words[i].x, static_cast<int>(x)) << words[i];
            x += measure(words[i].data()) + space;
        }
        // Centred: the right edge mirrors the left edge about 960.
        const KaraokeWord& last = layout.words[layout.count - 1];
        EXPECT_NEAR(last.x + measure(last.text.data()) - 960, 960 - layout.words[0].x, 1.0);
    }
}

TEST_F(KaraokeLayoutTest, HighlightsOnlyTheIndexedWord)
{
    struct Case {
        int line, highlight, expected;  // expected: the highlighted position, -1 for none
    };
    const Case cases[] = {{1, 0, 0}, {1, 8, 8}, {2, 5, 5}, {1, 9, -1}, {1, -1, -1}, {2, 6, -1}};
    for (const Case& c : cases) {
        const KaraokeLayout layout = layoutKaraoke(c.line, c.highlight, measure);
        for (int i = 0; i < layout.count; ++i)
            EXPECT_EQ(layout.words[i].highlighted, i == c.expected)
                << "line " << c.line << " highlight " << c.highlight << " word " << i;
    }
}

TEST_F(KaraokeLayoutTest, ShowsNothingForAMissingLine)
{
    for (int line : {0, 3, -1}) EXPECT_EQ(layoutKaraoke(line, 0, measure).count, 0) << line;
}
