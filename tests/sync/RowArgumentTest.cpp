// The one way rows given to the tools and the page are read.
#include "sync/RowArgument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RowArgument, PlainDecimalNumbersOnly)
{
    // The whole text has to be a number: an optional minus, digits, then optionally a fraction and
    // an exponent, each with digits of its own.
    const struct {
        std::string text;
        double row;
    } accepted[] = {{"0", 0.0},   {"1552", 1552.0}, {"1552.5", 1552.5},
                    {"-3", -3.0}, {"1e3", 1000.0},  {"2.5E-1", 0.25}};
    for (const auto& c : accepted) {
        ASSERT_TRUE(readRow(c.text).has_value()) << c.text;
        EXPECT_EQ(*readRow(c.text), c.row) << c.text;
    }
    // Several of these would pass a C number parser, such as the leading space, the plus sign,
    // hex, "inf" and "nan". "1e999" has a valid form but is too large for a double.
    for (const char* text : {"", " 5", "5 ", "+5", "0x10", "inf", "nan", "1e999", ".5", "5.", "1,5", "12x",
                             "--1", "1e", "e3", "-"})
        EXPECT_FALSE(readRow(text).has_value()) << '"' << text << '"';
}

TEST(RowArgument, ShownRowsRunFromZeroToTheEnd)
{
    // The end is exclusive: with an end of 2928, row 2927.9 is accepted and row 2928 is refused.
    EXPECT_EQ(parseShownRow("0", 2928.0), 0.0);
    EXPECT_EQ(parseShownRow("2927.9", 2928.0), 2927.9);
    const struct {
        std::string text, message;
    } refused[] = {{"2928", "row 2928 is outside the show (0 to 2928)"},
                   {"-1", "row -1 is outside the show (0 to 2928)"},
                   {"99999", "row 99999 is outside the show (0 to 2928)"},
                   {"0x10", "not a row: 0x10"}};
    for (const auto& c : refused) {
        // Caught by hand because the message is compared too, not just the exception's type.
        try {
            parseShownRow(c.text, 2928.0);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(parseRowArgument("-1"), std::invalid_argument) << "no row comes before the show";
}

}  // namespace
