#pragma once

#include <cstddef>
#include <string>

// Far beyond any track or storyboard file people write (the largest is a
// few kilobytes), and small enough to read at once.
constexpr std::size_t maximumDataFileBytes = 16 * 1024 * 1024;

// A data file people edit, read whole. Only a regular file is read, and
// only up to maximumDataFileBytes: a pipe would block the reader and a
// device such as /dev/zero would never end. Throws std::runtime_error with
// "PATH: reason".
std::string readDataFile(const std::string& path);
