/*
 * Copies a block of bytes into a memfd and keeps its descriptor open for as long as the object
 * lives.
 */
#include "capture/MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

MemoryFile::MemoryFile(const char* name, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Without close-on-exec: ffmpeg inherits the descriptor to read it.
    descriptor_ = memfd_create(name, 0);
    if (descriptor_ < 0) throw std::runtime_error(std::string("memfd_create: ") + std::strerror(errno));
    while (size > 0) {
        // write() may take fewer bytes than asked, so the loop goes on with the rest.
        const ssize_t written = write(descriptor_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            // Saved first, because close() can change errno. The destructor does not run after a
            // throw here.
            const int error = errno;
            close(descriptor_);
            throw std::runtime_error(std::string("writing ") + name + ": " + std::strerror(error));
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

MemoryFile::~MemoryFile()
{
    close(descriptor_);
}

std::string MemoryFile::path() const
{
    return "/dev/fd/" + std::to_string(descriptor_);
}
