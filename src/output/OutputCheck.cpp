#include "output/OutputCheck.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

void checkOutputFile(const std::filesystem::path& target)
{
    const std::filesystem::path directory = std::filesystem::absolute(target).parent_path();
    if (!std::filesystem::is_directory(directory))
        throw std::runtime_error("no such directory: " + directory.string());
    // Files are written beside their name and renamed onto it.
    if (access(directory.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write to " + directory.string() + ": " + std::strerror(errno));
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(target, error);
    if (!std::filesystem::exists(status)) return;
    const std::filesystem::file_status followed = std::filesystem::status(target, error);
    if (std::filesystem::is_directory(followed))
        throw std::runtime_error(target.string() + " is a directory");
    // A pipe or a device would block or take the bytes elsewhere.
    if (std::filesystem::exists(followed) && !std::filesystem::is_regular_file(followed))
        throw std::runtime_error(target.string() + " is not a regular file");
}
