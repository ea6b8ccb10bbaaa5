/*
 * Records the state of a list of files and, from two such records, works out when the latest
 * change was saved. Comparing whole stamps means a new inode counts as a change even if size and
 * time are equal.
 */
#include "rehearse/FileStamps.h"

#include <sys/stat.h>

#include <algorithm>

std::vector<FileStamp> stampFiles(const std::vector<std::string>& paths)
{
    std::vector<FileStamp> stamps;
    for (const std::string& path : paths) {
        // A file that cannot be read by stat keeps the defaults, with `exists` false, so the
        // result still has one stamp for each path.
        FileStamp stamp{path};
        struct stat status {};
        if (stat(path.c_str(), &status) == 0) {
            stamp.exists = true;
            // 12 s and 5 ns become 12000000005.
            stamp.modifiedNs = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
            stamp.size = status.st_size;
            stamp.inode = status.st_ino;
        }
        stamps.push_back(stamp);
    }
    return stamps;
}

std::chrono::system_clock::time_point lastSaved(const std::vector<FileStamp>& before,
                                                const std::vector<FileStamp>& after)
{
    std::int64_t newest = 0;
    // Looks for an equal stamp anywhere in `before`, so order does not matter and a newly created
    // file counts as changed.
    for (const FileStamp& stamp : after)
        if (stamp.exists && std::find(before.begin(), before.end(), stamp) == before.end())
            newest = std::max(newest, stamp.modifiedNs);
    // A removal leaves no time behind.
    if (newest == 0) return std::chrono::system_clock::now();
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(newest)));
}
