#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// A program started from PATH with a pipe on its standard input or output;
// its standard error is ours unless another descriptor is given. Dropping it before it has ended kills it.
class ChildProcess {
public:
    enum class Pipe { ToInput, FromOutput };

    // `arguments` name the program first. Throws std::runtime_error when it
    // cannot be started.
    ChildProcess(const std::vector<std::string>& arguments, Pipe direction, int errorDescriptor = 2);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Our end of the pipe, -1 once closed.
    int pipe() const { return pipe_; }
    void closePipe();

    // Everything the program writes to the pipe until it closes it, or
    // nothing when an interruption (Interruption.h) came first.
    std::optional<std::string> readOutput();

    // The wait status once the program has ended, or nothing when an
    // interruption (Interruption.h) came first: the program is then killed.
    std::optional<int> wait();

    // User and system time of the program, once wait() has seen it end.
    double cpuSeconds() const { return cpuSeconds_; }

    // How it ended, such as "ffmpeg exited with status 3".
    std::string describe(int waitStatus) const;

private:
    std::string program_;
    pid_t pid_ = -1;
    int pipe_ = -1;
    double cpuSeconds_ = 0.0;
};
