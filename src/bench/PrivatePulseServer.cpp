/*
 * Starts the daemon's script in a fresh temporary folder, waits until its socket takes a
 * connection, and only then points PULSE_SERVER at it. The folder holds the socket and the log and
 * is removed with the daemon. The constructor calls stop() itself on its later failures, since an
 * object whose constructor throws gets no destructor call.
 */
#include "bench/PrivatePulseServer.h"

#include "process/SpawnProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Tries a real connection, because the socket's file can exist before anything listens on it.
bool accepts(const std::string& socketPath)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the last byte is left alone, so the path stays terminated even
    // when it is cut short.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

PrivatePulseServer::PrivatePulseServer()
{
    char folder[] = "/tmp/orvalle34-pulse.XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    folder_ = folder;
    const std::string socketPath = folder_ + "/native";
    const std::string logPath = folder_ + "/log";

    const char* path = std::getenv("PATH");
    const std::vector<std::string> environment{std::string("PATH=") + (path ? path : "/usr/bin:/bin")};
    const std::vector<std::string> arguments{"bash", ORV_PRIVATE_PULSE_DAEMON, folder_};
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    try {
        pid_ = spawnProgram(arguments, {-1, log, log}, environment);
    } catch (...) {
        if (log >= 0) close(log);
        std::filesystem::remove_all(folder_);
        throw;
    }
    if (log >= 0) close(log);

    // A hundred tries 50 ms apart make up the 5 s named in the message below.
    for (int attempt = 0; attempt < 100 && !accepts(socketPath); ++attempt) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The child is already reaped and its number may be given to another process, so
            // stop() must not signal it. The log has to be read before stop() deletes the folder.
            pid_ = -1;
            const std::string why = fileText(logPath);
            stop();
            throw std::runtime_error("pulseaudio ended at once: " + why);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!accepts(socketPath)) {
        stop();
        throw std::runtime_error("pulseaudio did not open its socket within 5 s");
    }
    setenv("PULSE_SERVER", ("unix:" + socketPath).c_str(), 1);
}

PrivatePulseServer::~PrivatePulseServer()
{
    unsetenv("PULSE_SERVER");
    stop();
}

void PrivatePulseServer::stop()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int waited = 0;
        while (waitpid(pid_, nullptr, WNOHANG) == 0 && waited++ < 40)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The count reaches 41 only if the daemon still ran at the last poll, after 40 waits or
        // about 2 s; a daemon that ended leaves it at 40 or less.
        if (waited > 40) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }
    // The overload with an error code does not throw for a failed removal, which matters in the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
