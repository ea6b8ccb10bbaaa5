/*
 * Writes all the bytes to a PartialFile in the constructor and leaves the rename to commit(), so
 * several files can be prepared before any takes its name. System call failures become
 * std::runtime_error with the target's name, not the hidden one.
 */
#include "output/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void failToWrite(const std::filesystem::path& target, int error)
{
    throw std::runtime_error("could not write " + target.string() + ": " + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }
    // The close can report a write the disk refused late, as on a network file system.
    bool close()
    {
        const int descriptor = descriptor_;
        // Cleared before closing, so the destructor does not close the same number again.
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

}  // namespace

// When this throws, partial_ is already built, so its destructor removes the unfinished file.
WholeFile::WholeFile(std::filesystem::path target, std::string_view bytes)
    : target_(std::move(target)), partial_(target_)
{
    // O_TRUNC clears a leftover of the same name; O_NOFOLLOW makes the open fail on a symbolic
    // link instead of emptying the file it points to.
    Descriptor file(
        open(partial_.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (file.get() < 0) failToWrite(target_, errno);
    while (!bytes.empty()) {
        const ssize_t written = write(file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) failToWrite(target_, errno);
        // Treated as a full disk, since retrying could loop forever.
        if (written == 0) failToWrite(target_, ENOSPC);
        // A write may take fewer bytes than asked: after 4096 of 10000, the loop goes on with the
        // other 5904.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (!file.close()) failToWrite(target_, errno);
}

void WholeFile::commit()
{
    try {
        partial_.commit();
    } catch (const std::filesystem::filesystem_error& error) {
        throw std::runtime_error("could not replace " + target_.string() + ": " + error.code().message());
    }
}

void writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    WholeFile(target, bytes).commit();
}
