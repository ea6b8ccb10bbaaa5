/*
 * Gives out a hidden sibling name, then renames it over the target or deletes it.
 */
#include "capture/PartialFile.h"

#include <unistd.h>

#include <string>

namespace {

std::filesystem::path partialNameFor(const std::filesystem::path& target)
{
    std::string name = ".";
    name += target.filename().string();
    name += ".partial-";
    name += std::to_string(getpid());
    // The same directory, so that the rename stays on one file system.
    return target.parent_path() / name;
}

}  // namespace

PartialFile::PartialFile(std::filesystem::path target)
    : target_(std::move(target)), partial_(partialNameFor(target_))
{
}

PartialFile::~PartialFile()
{
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(partial_, ignored);
}

void PartialFile::commit()
{
    std::filesystem::rename(partial_, target_);
    // Reached only when the rename did not throw; otherwise the destructor removes the leftover.
    committed_ = true;
}
