#include "overlay/KaraokeLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// A stand-in for the font: every character, the space too, `width` pixels wide.
auto everyCharacter(int width)
{
    return [width](const char* text) { return width * static_cast<int>(std::strlen(text)); };
}

std::vector<int> positions(const KaraokeLayout& layout)
{
    std::vector<int> x;
    for (int i = 0; i < layout.count; ++i) x.push_back(layout.words[i].x);
    return x;
}

std::vector<std::string_view> texts(const KaraokeLayout& layout)
{
    std::vector<std::string_view> words;
    for (int i = 0; i < layout.count; ++i) words.push_back(layout.words[i].text);
    return words;
}

}  // namespace

TEST(KaraokeLayout, CentresEachLineWithOneSpaceBetweenWords)
{
    // 35 letters and 8 spaces at 10 px: 430 px, from x = 745 to 1175.
    const KaraokeLayout layout = layoutKaraoke(1, 0, everyCharacter(10));
    EXPECT_EQ(texts(layout), (std::vector<std::string_view>{"I", "will", "fly", "to", "Orvalle,", "will",
                                                            "you", "come", "along?"}));
    EXPECT_EQ(positions(layout), (std::vector<int>{745, 765, 815, 855, 885, 975, 1025, 1065, 1115}));
}

TEST(KaraokeLayout, DrawsEachWordAtTheWholePixelBelowItsPlace)
{
    // 22 letters and 5 spaces at 7 px: 189 px, from x = 865.5. The half pixel
    // carries through the line instead of being lost at every word.
    const KaraokeLayout layout = layoutKaraoke(2, 0, everyCharacter(7));
    EXPECT_EQ(texts(layout), (std::vector<std::string_view>{"Demo", "or", "die,", "see", "you", "there!"}));
    EXPECT_EQ(positions(layout), (std::vector<int>{865, 900, 921, 956, 984, 1012}));
}

TEST(KaraokeLayout, HighlightsOnlyTheIndexedWord)
{
    struct Case {
        int line, highlight, expected;  // expected: the highlighted position, -1 for none
    };
    const Case cases[] = {{1, 0, 0}, {1, 8, 8}, {2, 5, 5}, {1, 9, -1}, {1, -1, -1}, {2, 6, -1}};
    for (const Case& c : cases) {
        const KaraokeLayout layout = layoutKaraoke(c.line, c.highlight, everyCharacter(10));
        ASSERT_GT(layout.count, 0);
        for (int i = 0; i < layout.count; ++i)
            EXPECT_EQ(layout.words[i].highlighted, i == c.expected)
                << "line " << c.line << " highlight " << c.highlight << " word " << i;
    }
}

TEST(KaraokeLayout, ShowsNothingForAMissingLine)
{
    for (int line : {0, 3, -1}) EXPECT_EQ(layoutKaraoke(line, 0, everyCharacter(10)).count, 0) << line;
}
