/*
 * Feeds bytes to a child ffmpeg and reports how it ended. write() repeats until the whole block
 * has gone through, since a pipe may take only part of it at a time.
 */
#include "capture/FfmpegProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

FfmpegProcess::FfmpegProcess(const std::vector<std::string>& arguments, int errorDescriptor)
    : process_(arguments, ChildProcess::Pipe::ToInput, errorDescriptor)
{
}

bool FfmpegProcess::write(const void* bytes, std::size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(process_.pipe(), next, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool FfmpegProcess::finish(std::string& status)
{
    // ffmpeg sees the end of its input only once the pipe is closed; waiting first would leave it
    // reading.
    process_.closePipe();
    const std::optional<int> waitStatus = process_.wait();
    if (!waitStatus) {
        status = "interrupted";
        return false;
    }
    status = process_.describe(*waitStatus);
    return WIFEXITED(*waitStatus) && WEXITSTATUS(*waitStatus) == 0;
}
