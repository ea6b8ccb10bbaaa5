#pragma once

#include <filesystem>
#include <vector>

// A hidden name beside the target to write to; the target only appears,
// whole, on commit(). Anything left under the hidden name is removed.
class PartialFile {
public:
    explicit PartialFile(std::filesystem::path target);
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile();

    const std::filesystem::path& path() const { return partial_; }

    // Throws std::filesystem::filesystem_error when the rename fails.
    void commit();

    // Removes the partial files of `target` whose process no longer runs,
    // as left by one killed outright, and returns them.
    static std::vector<std::filesystem::path> removeAbandoned(const std::filesystem::path& target);

private:
    std::filesystem::path target_;
    std::filesystem::path partial_;
    bool committed_ = false;
};
