#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// What a file looked like on disk: enough to notice a save, also one made by
// writing a new file and renaming it over the old one.
struct FileStamp {
    std::string path;
    bool exists = false;
    std::int64_t modifiedNs = 0;  // since the epoch, on the system clock
    std::int64_t size = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileStamp&) const = default;
};

std::vector<FileStamp> stampFiles(const std::vector<std::string>& paths);

// When the newest change between two stampings was saved; the present time
// when files were only removed.
std::chrono::system_clock::time_point lastSaved(const std::vector<FileStamp>& before,
                                                const std::vector<FileStamp>& after);
