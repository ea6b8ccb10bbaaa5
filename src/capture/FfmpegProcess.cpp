#include "capture/FfmpegProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

pid_t spawnWithInput(const std::vector<std::string>& arguments, int readEnd)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT) throw std::runtime_error("ffmpeg was not found on PATH; install ffmpeg");
    if (error != 0) throw std::runtime_error(std::string("could not start ffmpeg: ") + std::strerror(error));
    return pid;
}

std::string describe(int waitStatus)
{
    if (WIFEXITED(waitStatus)) return "ffmpeg exited with status " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) return std::string("ffmpeg was killed by ") + strsignal(WTERMSIG(waitStatus));
    return "ffmpeg ended abnormally";
}

}  // namespace

FfmpegProcess::FfmpegProcess(const std::vector<std::string>& arguments)
{
    // A reader that quits must give us EPIPE, not a fatal signal.
    std::signal(SIGPIPE, SIG_IGN);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    try {
        pid_ = spawnWithInput(arguments, ends[0]);
    } catch (...) {
        close(ends[0]);
        close(ends[1]);
        throw;
    }
    close(ends[0]);
    input_ = ends[1];
}

FfmpegProcess::~FfmpegProcess()
{
    closeInput();
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool FfmpegProcess::write(const void* bytes, std::size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(input_, next, size);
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
    closeInput();
    int waitStatus = 0;
    while (waitpid(pid_, &waitStatus, 0) < 0) {
        if (errno != EINTR) {
            status = std::string("waiting for ffmpeg: ") + std::strerror(errno);
            return false;
        }
    }
    pid_ = -1;
    status = describe(waitStatus);
    return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0;
}

void FfmpegProcess::closeInput()
{
    if (input_ >= 0) close(input_);
    input_ = -1;
}
