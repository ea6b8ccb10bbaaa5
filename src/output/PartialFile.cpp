/*
 * Gives a writer a hidden path in the target's own directory and renames it onto the target on
 * commit, which replaces the old file in one step as both names share a directory. Without a
 * commit, the destructor deletes the hidden file. The name ends in the process id, and
 * removeAbandoned uses that to tell leftovers from files still being written.
 */
#include "output/PartialFile.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

std::string partialPrefixFor(const std::filesystem::path& target)
{
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".partial-";
    return prefix;
}

std::filesystem::path partialNameFor(const std::filesystem::path& target)
{
    return target.parent_path() / (partialPrefixFor(target) + std::to_string(getpid()));
}

// A process id written in decimal, as ours is in the name.
bool isProcessId(const std::string& text)
{
    // At most nine digits, so 999999999 is the largest and std::stoi cannot overflow an int.
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

bool processRuns(pid_t pid)
{
    // Signal 0 sends nothing and just tests for the process. An error other than ESRCH, such as
    // EPERM for another user's process, still means it exists.
    return kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

// partial_ is made from target_, so target_ must stay declared first in the class.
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
    // Set after the rename, so when that throws the destructor still removes the hidden file.
    committed_ = true;
}

std::vector<std::filesystem::path> PartialFile::removeAbandoned(const std::filesystem::path& target)
{
    const std::string prefix = partialPrefixFor(target);
    // A bare file name has an empty parent path, which cannot be listed.
    const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string pid = name.substr(prefix.size());
        if (!isProcessId(pid) || processRuns(std::stoi(pid))) continue;
        if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
        if (std::filesystem::remove(entry.path(), error)) removed.push_back(entry.path());
    }
    return removed;
}
