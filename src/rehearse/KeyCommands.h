#pragma once

#include <optional>
#include <vector>

// What the player's keys ask for.
struct KeyCommand {
    enum class Kind {
        TogglePause,
        Move,
        GoToStart,
        SetLoopStart,
        SetLoopEnd,
        ToggleLoop,
        Shot,
        ToggleStatus,
        Quit
    };
    Kind kind;
    int amount = 0;  // rows for Move, 0-based shot for Shot
};

// What one key asks for, with shift held or not; nothing for a key the
// player does not use.
std::optional<KeyCommand> commandFor(int key, bool shift);

// The keys pressed since the last frame, in order. Reads raylib's queue of
// presses rather than key states, so a tap shorter than a frame still counts.
std::vector<KeyCommand> pressedKeyCommands();
