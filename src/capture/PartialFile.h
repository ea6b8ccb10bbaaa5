#pragma once

#include <filesystem>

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

private:
    std::filesystem::path target_;
    std::filesystem::path partial_;
    bool committed_ = false;
};
