// The storyboard file: its grammar and the shipped board's span.
#include "sync/ShowEnd.h"
#include "offscreen/Storyboard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// One board mixes a full-line comment, a blank line, a trailing comment, uneven spacing and an
// optional fifth field, so the expected strings also pin how fields are trimmed and comments
// dropped.
TEST(Storyboard, ReadsShotsWithTheirFields)
{
    const Storyboard board =
        Storyboard::parse("# a comment line\n"
                          "0-16   | ship | waits | the pad | sparse\n"
                          "\n"
                          "16-48  | entrance, ship ,orvalle | cut: orbit   | the drop  # trailing comment\n"
                          "48-64  | merch | close | the hops | close-up\n");
    // Fatal, since the lines below index three shots.
    ASSERT_EQ(board.shots().size(), 3u);
    const Shot& first = board.shots()[0];
    EXPECT_EQ(first.from, 0);
    EXPECT_EQ(first.to, 16);
    EXPECT_EQ(first.subjects, std::vector<std::string>{"ship"});
    EXPECT_EQ(first.move, "waits");
    EXPECT_EQ(first.motivation, "the pad");
    EXPECT_TRUE(first.sparse);
    EXPECT_FALSE(first.closeUp);
    const Shot& second = board.shots()[1];
    EXPECT_EQ(second.subjects, (std::vector<std::string>{"entrance", "ship", "orvalle"}));
    EXPECT_EQ(second.move, "cut: orbit");
    EXPECT_EQ(second.motivation, "the drop");
    EXPECT_FALSE(second.sparse);
    EXPECT_FALSE(second.closeUp);
    EXPECT_TRUE(board.shots()[2].closeUp);
    EXPECT_FALSE(board.shots()[2].sparse);

    // Ranges are half-open: row 15.99 is still in 0-16, while 16.0 belongs to the next shot.
    // Comparing addresses shows that shotAt points into the board's own list. Rows before the
    // first shot or at the last end give null.
    EXPECT_EQ(board.shotAt(0.0), &first);
    EXPECT_EQ(board.shotAt(15.99), &first);
    EXPECT_EQ(board.shotAt(16.0), &second);
    EXPECT_EQ(board.shotAt(64.0), nullptr);
    EXPECT_EQ(board.shotAt(-1.0), nullptr);
}

TEST(Storyboard, RefusesMalformedBoardsNamingTheLine)
{
    // Each message is a fragment that must occur somewhere in the error text. The 8-16 case shows
    // that the first shot is held to a previous end of 0, so a board has to open at row 0.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "no shots"},
        {"8-16 | ship | a | b\n", ":1: the shot starts at row 8, the one before ends at 0"},
        {"0-16 | ship | a | b\n20-32 | ship | a | b\n",
         ":2: the shot starts at row 20, the one before ends at 16"},
        {"0-16 | ship | a | b\n8-32 | ship | a | b\n", ":2: the shot starts at row 8"},
        {"16-0 | ship | a | b\n", "not a FROM-TO row range: 16-0"},
        {"0..16 | ship | a | b\n", "not a FROM-TO row range"},
        {"0-16 | ship | a\n", "4 or 5 fields"},
        {"0-16 |  | a | b\n", "needs a subject"},
        {"0-16 | ship |  | b\n", "needs a move and its motivation"},
        {"0-16 | ship | a | b | quiet\n", "unknown flag quiet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Storyboard::parse(c.text, "board");
            // Reached only when parse returns normally. The failure is recorded and the loop goes
            // on to the next case.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(Storyboard, ShippedBoardCoversTheShowWithoutGaps)
{
    const Storyboard board = Storyboard::read(ORV_STORYBOARD_FILE);
    ASSERT_FALSE(board.shots().empty());
    EXPECT_EQ(board.shots().front().from, 0);
    const int sceneEnd = static_cast<int>(sceneEndRow());
    EXPECT_EQ(board.shots().back().to, sceneEnd);  // the picture goes black there
    // Looks up each whole row up to the scene's end. The assertion is fatal, so a hole is reported
    // once, at its first row.
    for (int row = 0; row < sceneEnd; ++row) ASSERT_NE(board.shotAt(row), nullptr) << "row " << row;
    // Only the opening may be sparse.
    for (const Shot& shot : board.shots()) {
        if (shot.sparse) {
            // The end row is exclusive, so a sparse shot may run through row 271 at the latest.
            EXPECT_LE(shot.to, 272) << "shot " << shot.from << "-" << shot.to;
        }
    }
}

TEST(Storyboard, MissingFileIsReported)
{
    EXPECT_THROW(Storyboard::read("/nonexistent/storyboard.txt"), std::runtime_error);
}

}  // namespace
