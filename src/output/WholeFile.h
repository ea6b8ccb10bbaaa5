#pragma once

#include "output/PartialFile.h"

#include <filesystem>
#include <string_view>

// A file's bytes written under a hidden name beside it, every write and the
// close checked: a full disk or a size limit fails the file instead of
// leaving it cut short under its name. The file appears on commit().
class WholeFile {
public:
    // Throws std::runtime_error naming the file when a write or the close fails.
    WholeFile(std::filesystem::path target, std::string_view bytes);

    // Throws std::runtime_error naming the file when it cannot take its name.
    void commit();

private:
    std::filesystem::path target_;
    PartialFile partial_;
};

// Writes `bytes` as the whole of `target`, or throws std::runtime_error
// saying why nothing was.
void writeWholeFile(const std::filesystem::path& target, std::string_view bytes);
