/*
 * Starts a program with its standard output tied to a pipe, reads that pipe to its end and then
 * collects the exit status. Small descriptor owners close the pipe ends and /dev/null whichever
 * way the function is left.
 */
#include "RunProgram.h"

#include "process/SpawnProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace orv::audio {
namespace {

// Closes a descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Setting -1 afterwards makes a second call harmless, so the destructor may follow an early
    // reset.
    void reset()
    {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

}  // namespace

std::string runProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) throw std::invalid_argument("no program to run");
    const std::string& program = arguments.front();
    int ends[2];
    // Close-on-exec keeps these descriptors from leaking into started programs, where a stray
    // write end would hold the pipe open.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    Descriptor reader(ends[0]), writer(ends[1]);
    const Descriptor nothing(open("/dev/null", O_RDWR | O_CLOEXEC));
    if (nothing.get() < 0) throw std::runtime_error(std::string("/dev/null: ") + std::strerror(errno));
    // The three descriptors become the child's stdin, stdout and stderr.
    const pid_t pid = spawnProgram(arguments, {nothing.get(), writer.get(), nothing.get()});
    // The parent's copy of the write end must go before reading starts; while it stays open, read
    // never reports the end and the loop would hang.
    writer.reset();

    std::string output;
    char chunk[65536];
    for (;;) {
        const ssize_t got = read(reader.get(), chunk, sizeof chunk);
        if (got > 0)
            output.append(chunk, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    int status = 0;
    // Waiting comes after the pipe is drained: a child with more output than the pipe holds would
    // block on writing and never exit.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed" +
                                 (WIFEXITED(status) ? " with status " + std::to_string(WEXITSTATUS(status))
                                                    : std::string(" on a signal")));
    return output;
}

}  // namespace orv::audio
