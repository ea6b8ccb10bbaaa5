#pragma once

#include "facts/Timeline.h"

#include <sys/types.h>

#include <string>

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
    // The sink plays at the tune's own rate, so nothing is resampled.
    static constexpr int sampleRate = musicSampleRate;

private:
    void stop();

    std::string folder_;
    pid_t pid_ = -1;
};
