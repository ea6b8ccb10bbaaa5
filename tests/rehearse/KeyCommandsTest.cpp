// The player's keys: what each asks for, and how shift turns the beat and
// bar steps into single rows.
#include "facts/Timeline.h"
#include "rehearse/KeyCommands.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <optional>

namespace {

using Kind = KeyCommand::Kind;

struct Case {
    int key;
    bool shift;
    std::optional<KeyCommand> expected;
};

TEST(KeyCommands, MapEachKeyOfThePlayer)
{
    const Case cases[] = {
        {KEY_SPACE, false, KeyCommand{Kind::TogglePause}},
        {KEY_LEFT, false, KeyCommand{Kind::Move, -rowsPerBeat}},
        {KEY_RIGHT, false, KeyCommand{Kind::Move, rowsPerBeat}},
        {KEY_PAGE_UP, false, KeyCommand{Kind::Move, -rowsPerBar}},
        {KEY_PAGE_DOWN, false, KeyCommand{Kind::Move, rowsPerBar}},
        {KEY_LEFT, true, KeyCommand{Kind::Move, -1}},
        {KEY_RIGHT, true, KeyCommand{Kind::Move, 1}},
        {KEY_PAGE_UP, true, KeyCommand{Kind::Move, -1}},
        {KEY_PAGE_DOWN, true, KeyCommand{Kind::Move, 1}},
        {KEY_HOME, false, KeyCommand{Kind::GoToStart}},
        {KEY_LEFT_BRACKET, false, KeyCommand{Kind::SetLoopStart}},
        {KEY_RIGHT_BRACKET, false, KeyCommand{Kind::SetLoopEnd}},
        {KEY_L, false, KeyCommand{Kind::ToggleLoop}},
        {KEY_H, false, KeyCommand{Kind::ToggleStatus}},
        {KEY_ESCAPE, false, KeyCommand{Kind::Quit}},
        // Shots are counted from 0, on the top row and the keypad alike.
        {KEY_ONE, false, KeyCommand{Kind::Shot, 0}},
        {KEY_NINE, true, KeyCommand{Kind::Shot, 8}},
        {KEY_KP_1, false, KeyCommand{Kind::Shot, 0}},
        {KEY_KP_9, false, KeyCommand{Kind::Shot, 8}},
        // Keys the player does not use, including the neighbours of its ranges.
        {KEY_ZERO, false, std::nullopt},
        {KEY_KP_0, false, std::nullopt},
        {KEY_A, false, std::nullopt},
        {KEY_LEFT_SHIFT, true, std::nullopt},
        {KEY_NULL, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + (c.shift ? " with shift" : ""));
        const std::optional<KeyCommand> actual = commandFor(c.key, c.shift);
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (!actual) continue;
        EXPECT_EQ(actual->kind, c.expected->kind);
        EXPECT_EQ(actual->amount, c.expected->amount);
    }
}

}  // namespace
