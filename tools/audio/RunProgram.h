#pragma once

// Runs a program with its arguments as they are, no shell between, so no
// word or path handed to it can change what runs.
#include <string>
#include <vector>

namespace orv::audio {

// Runs `arguments` (the program first, found on PATH unless it is a path),
// stdin empty and stderr dropped, and returns what it wrote to stdout.
// Throws std::runtime_error if it cannot start or does not exit with 0.
std::string runProgram(const std::vector<std::string>& arguments);

}  // namespace orv::audio
