/*
 * Turns raylib key presses into rehearsal commands. pressedKeyCommands empties the frame's key
 * queue, adds repeats of held move keys, and passes each key with the shift state to commandFor,
 * which holds the key table. Commands come back in the order the keys were pressed, repeats last.
 */
#include "rehearse/KeyCommands.h"

#include "facts/Timeline.h"

#include <raylib.h>

#include <optional>

namespace {

bool isShift(int key)
{
    return key == KEY_LEFT_SHIFT || key == KEY_RIGHT_SHIFT;
}

}  // namespace

std::optional<KeyCommand> commandFor(int key, bool shift)
{
    using Kind = KeyCommand::Kind;
    // Shift turns a beat or bar move into a single row.
    const int beat = shift ? 1 : rowsPerBeat;
    const int bar = shift ? 1 : rowsPerBar;
    switch (key) {
    case KEY_SPACE: return KeyCommand{Kind::TogglePause};
    case KEY_LEFT: return KeyCommand{Kind::Move, -beat};
    case KEY_RIGHT: return KeyCommand{Kind::Move, beat};
    case KEY_PAGE_UP: return KeyCommand{Kind::Move, -bar};
    case KEY_PAGE_DOWN: return KeyCommand{Kind::Move, bar};
    case KEY_HOME: return KeyCommand{Kind::GoToStart};
    case KEY_LEFT_BRACKET: return KeyCommand{Kind::SetLoopStart};
    case KEY_RIGHT_BRACKET: return KeyCommand{Kind::SetLoopEnd};
    case KEY_L: return KeyCommand{Kind::ToggleLoop};
    case KEY_H: return KeyCommand{Kind::ToggleStatus};
    case KEY_ESCAPE: return KeyCommand{Kind::Quit};
    default: break;
    }
    // Shots count from 0, so key 3 gives shot 2, on the main row and the keypad alike.
    if (key >= KEY_ONE && key <= KEY_NINE) return KeyCommand{Kind::Shot, key - KEY_ONE};
    if (key >= KEY_KP_1 && key <= KEY_KP_9) return KeyCommand{Kind::Shot, key - KEY_KP_1};
    return std::nullopt;
}

std::vector<KeyCommand> pressedKeyCommands()
{
    std::vector<KeyCommand> commands;
    // A shift pressed and released within the frame shows only in the queue.
    bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
    // GetKeyPressed takes one key from the queue and gives 0 once it is empty.
    for (int key = GetKeyPressed(); key != 0; key = GetKeyPressed()) {
        // A shift found here affects the keys after it, not those already handled. It has no
        // command of its own.
        if (isShift(key)) shift = true;
        if (const auto command = commandFor(key, shift)) commands.push_back(*command);
    }
    // Held move keys repeat.
    for (int key : {KEY_LEFT, KEY_RIGHT, KEY_PAGE_UP, KEY_PAGE_DOWN})
        if (IsKeyPressedRepeat(key))
            if (const auto command = commandFor(key, shift)) commands.push_back(*command);
    return commands;
}
