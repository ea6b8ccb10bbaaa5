#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A PulseAudio daemon of our own, for measuring what a paced device really
// plays: one null sink that plays in real time like a sound card, and a
// monitor that records it. It listens on a socket in a private folder and
// nowhere else (no session bus, no X11 property, no default socket), so only
// this process, which it points there through PULSE_SERVER, and its
// children can reach it. Stopped and removed when dropped. The daemon and
// its arguments are private-pulse-daemon.sh's, which the tests start too.
class PrivatePulseServer {
public:
    // Throws std::runtime_error when the daemon is missing or does not start.
    PrivatePulseServer();
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // The source that records what the sink plays.
    static constexpr const char* monitor = "orvalle34_null.monitor";
    static constexpr int sampleRate = 48000;

private:
    void stop();

    std::string folder_;
    pid_t pid_ = -1;
};

// Starts `arguments` (the program first, looked up on PATH) with `environment`
// as its whole environment, its standard output into `outputFd` and its
// standard error into `errorFd` (-1: ours). Throws std::runtime_error.
pid_t spawnProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   int outputFd, int errorFd);
