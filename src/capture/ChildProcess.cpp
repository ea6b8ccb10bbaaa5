#include "capture/ChildProcess.h"

#include "capture/Interruption.h"
#include "process/SpawnProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, Pipe direction, int errorDescriptor)
    : program_(arguments.at(0))
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const bool toInput = direction == Pipe::ToInput;
    // A reader that quits must give us EPIPE, not a fatal signal.
    if (toInput) std::signal(SIGPIPE, SIG_IGN);
    const int childEnd = toInput ? ends[0] : ends[1];
    pipe_ = toInput ? ends[1] : ends[0];
    try {
        ProgramStreams streams{-1, -1, errorDescriptor == STDERR_FILENO ? -1 : errorDescriptor};
        (toInput ? streams.input : streams.output) = childEnd;
        pid_ = spawnProgram(arguments, streams);
    } catch (...) {
        close(childEnd);
        closePipe();
        throw;
    }
    close(childEnd);
}

ChildProcess::~ChildProcess()
{
    closePipe();
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ChildProcess::closePipe()
{
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
}

std::optional<std::string> ChildProcess::readOutput()
{
    // A blocking read() would be restarted after our signal handler; poll()
    // is not, and its timeout covers a signal that comes just before it.
    std::string output;
    char buffer[4096];
    pollfd readable{pipe_, POLLIN, 0};
    while (!interrupted()) {
        const int ready = poll(&readable, 1, 100);
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
        const ssize_t size = ready > 0 ? read(pipe_, buffer, sizeof buffer) : -1;
        if (size == 0) return output;
        if (size > 0) output.append(buffer, static_cast<std::size_t>(size));
        if (size < 0 && errno != EINTR)
            throw std::runtime_error("reading from " + program_ + ": " + std::strerror(errno));
    }
    return std::nullopt;
}

std::optional<int> ChildProcess::wait()
{
    // Polled: a blocking waitpid() is restarted after our signal handler and
    // would sit out an interruption until the program ends by itself.
    int waitStatus = 0;
    while (!interrupted()) {
        rusage usage{};
        const pid_t ended = wait4(pid_, &waitStatus, WNOHANG, &usage);
        if (ended == pid_) {
            pid_ = -1;
            cpuSeconds_ = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            return waitStatus;
        }
        if (ended < 0 && errno != EINTR) {
            pid_ = -1;  // not ours to kill any more
            throw std::runtime_error("waiting for " + program_ + ": " + std::strerror(errno));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return std::nullopt;
}

std::string ChildProcess::describe(int waitStatus) const
{
    if (WIFEXITED(waitStatus))
        return program_ + " exited with status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) return program_ + " was killed by " + strsignal(WTERMSIG(waitStatus));
    return program_ + " ended abnormally";
}
