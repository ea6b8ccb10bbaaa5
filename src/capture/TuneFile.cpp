/*
 * Puts the tune's bytes into a memfd and names it by a /dev/fd path, which works while the object
 * keeps the descriptor open.
 */
#include "capture/TuneFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

TuneFile::TuneFile(const unsigned char* bytes, std::size_t size)
{
    // Without close-on-exec: ffmpeg inherits the descriptor to read it.
    descriptor_ = memfd_create("orvalle34-tune", 0);
    if (descriptor_ < 0) throw std::runtime_error(std::string("memfd_create: ") + std::strerror(errno));
    while (size > 0) {
        const ssize_t written = write(descriptor_, bytes, size);
        // A signal before any byte was taken just repeats the call with the same range.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            const int error = errno;
            // Closed by hand, since a constructor that throws gets no destructor call.
            close(descriptor_);
            throw std::runtime_error(std::string("writing the tune: ") + std::strerror(error));
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

TuneFile::~TuneFile()
{
    close(descriptor_);
}

std::string TuneFile::path() const
{
    return "/dev/fd/" + std::to_string(descriptor_);
}
