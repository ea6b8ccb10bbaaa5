#include "driver/RowLog.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Only a regular file: a FIFO nobody reads would hold the first frame for
// ever, and a device such as /dev/full takes nothing.
std::FILE* openRegularFile(const char* path)
{
#ifdef _WIN32
    return std::fopen(path, "w");
#else
    struct stat status {};
    // A FIFO without a reader refuses even a non-blocking open.
    if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return nullptr;
    }
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) return nullptr;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* file = ftruncate(descriptor, 0) == 0 ? fdopen(descriptor, "w") : nullptr;
    if (file == nullptr) close(descriptor);
    return file;
#endif
}

}  // namespace

RowLog::RowLog()
{
    const char* path = std::getenv("ORVALLE34_ROW_LOG");
    if (path == nullptr || *path == '\0') return;
    path_ = path;
    file_.reset(openRegularFile(path));
    if (!file_) {
        if (errno == EINVAL)
            std::fprintf(stderr, "row log: %s is not a regular file: no row log\n", path);
        else
            std::fprintf(stderr, "row log: cannot write %s: %s\n", path, std::strerror(errno));
        return;
    }
    // A line at a time, so a test can follow the show as it plays.
    std::setvbuf(file_.get(), nullptr, _IOLBF, 0);
    if (std::fputs("# monotonic_s reported_s clock_s row\n", file_.get()) < 0) stop();
}

void RowLog::write(double now, double reported, double seconds, double row)
{
    if (file_ && std::fprintf(file_.get(), "%.6f %.6f %.6f %.4f\n", now, reported, seconds, row) < 0) stop();
}

void RowLog::stop()
{
    std::fprintf(stderr, "row log: cannot write %s: %s; the log stops here\n", path_.c_str(),
                 std::strerror(errno));
    file_.reset();
}
