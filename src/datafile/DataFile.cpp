/*
 * Reads a whole regular file into a string through POSIX calls. The checks use the opened
 * descriptor rather than the path, so they describe the very file that is then read. Failures
 * leave as exceptions, and unwinding closes the descriptor.
 */
#include "datafile/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

// Closes the descriptor however reading ends.
struct Descriptor {
    int number;
    ~Descriptor()
    {
        // Negative after a failed open, when there is nothing to close.
        if (number >= 0) close(number);
    }
};

[[noreturn]] void fail(const std::string& path, const std::string& reason)
{
    throw std::runtime_error(path + ": " + reason);
}

}  // namespace

std::string readDataFile(const std::string& path)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.number < 0) fail(path, std::strerror(errno));
    struct stat status {};
    if (fstat(file.number, &status) != 0) fail(path, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) fail(path, "not a regular file");
    if (static_cast<std::size_t>(status.st_size) > maximumDataFileBytes)
        fail(path, std::to_string(status.st_size) + " bytes, more than the " +
                       std::to_string(maximumDataFileBytes) + " a data file may hold");

    // The size is checked again while reading: the file may grow meanwhile.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t size = read(file.number, buffer, sizeof buffer);
        // A signal interrupted the read before it delivered anything, so trying again loses
        // nothing.
        if (size < 0 && errno == EINTR) continue;
        if (size < 0) fail(path, std::strerror(errno));
        if (size == 0) return text;
        text.append(buffer, static_cast<std::size_t>(size));
        // Tested after appending, so text exceeds the limit by at most one buffer, 65536 bytes,
        // before reading stops.
        if (text.size() > maximumDataFileBytes)
            fail(path,
                 "more than the " + std::to_string(maximumDataFileBytes) + " bytes a data file may hold");
    }
}
