#pragma once

#include <filesystem>

// What can be known about an output file before any work: its directory
// exists and takes new files, and the name is free or a regular file's,
// which the output replaces whole. Throws std::runtime_error saying why not.
void checkOutputFile(const std::filesystem::path& target);
