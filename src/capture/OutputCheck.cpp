/*
 * Tests an output path without creating or opening anything.
 */
#include "capture/OutputCheck.h"

#include <stdexcept>

void checkOutputFile(const std::filesystem::path& target)
{
    // Made absolute because a bare name such as out.mp4 has an empty parent path.
    const std::filesystem::path directory = std::filesystem::absolute(target).parent_path();
    if (!std::filesystem::is_directory(directory))
        throw std::runtime_error("no such directory: " + directory.string());
    if (std::filesystem::is_directory(target)) throw std::runtime_error(target.string() + " is a directory");
}
