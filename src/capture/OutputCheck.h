#pragma once

#include <filesystem>

// What can be known about an output file before anything is drawn: its
// directory exists and the name is not a directory's. Throws
// std::runtime_error saying why not.
void checkOutputFile(const std::filesystem::path& target);
