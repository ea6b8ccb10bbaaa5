#include "capture/OutputLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::filesystem::path lockPathFor(const std::filesystem::path& target)
{
    std::string name = ".";
    name += target.filename().string();
    name += ".lock";
    return target.parent_path() / name;
}

// Whether `descriptor` is still the file at `path`: the capture that held
// the lock before may have removed the name between our open and our lock.
bool stillNamed(int descriptor, const std::filesystem::path& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

OutputLock::OutputLock(const std::filesystem::path& target) : path_(lockPathFor(target))
{
    for (;;) {
        descriptor_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor_ < 0)
            throw std::runtime_error("cannot make the lock " + path_.string() + ": " + std::strerror(errno));
        if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(descriptor_);
            if (error == EWOULDBLOCK)
                throw std::runtime_error("another capture is writing " + target.string());
            throw std::runtime_error("cannot lock " + path_.string() + ": " + std::strerror(error));
        }
        if (stillNamed(descriptor_, path_)) return;
        close(descriptor_);
    }
}

OutputLock::~OutputLock()
{
    // Removed while still held, so the next capture never locks a name on its way out.
    unlink(path_.c_str());
    close(descriptor_);
}
