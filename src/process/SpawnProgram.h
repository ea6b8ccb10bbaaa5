#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Where a started program's standard streams go: a descriptor of ours, or
// -1 for the one it shares with us.
struct ProgramStreams {
    int input = -1;
    int output = -1;
    int error = -1;
};

// Starts `arguments` (the program first, looked up on PATH, no shell) with
// `environment` as its whole environment, or ours when none is given.
// Throws std::runtime_error when it cannot be started.
pid_t spawnProgram(const std::vector<std::string>& arguments, ProgramStreams streams,
                   const std::optional<std::vector<std::string>>& environment = std::nullopt);

// Throws std::runtime_error, as spawnProgram would, when `program` is not an
// executable file on PATH: a tool that needs it says so before its work.
void requireProgram(const std::string& program);
