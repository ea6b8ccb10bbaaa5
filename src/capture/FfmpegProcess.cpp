#include "capture/FfmpegProcess.h"

#include <sys/wait.h>

FfmpegProcess::FfmpegProcess(const std::vector<std::string>& arguments, int errorDescriptor)
    : process_(arguments, ChildProcess::Pipe::ToInput, errorDescriptor)
{
}

bool FfmpegProcess::finish(std::string& status)
{
    process_.closePipe();
    const std::optional<int> waitStatus = process_.wait();
    if (!waitStatus) {
        status = "interrupted";
        return false;
    }
    status = process_.describe(*waitStatus);
    return WIFEXITED(*waitStatus) && WEXITSTATUS(*waitStatus) == 0;
}
