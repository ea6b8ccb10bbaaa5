/*
 * Runs parec as a child and gathers its raw samples from a pipe on a reader thread, which also
 * estimates when the recording began. The constructor learns of the first chunk through the atomic
 * started_. stop() ends the child first, which closes the pipe's last write end and lets the
 * reader finish; the samples and the start time are settled once that thread is joined.
 */
#include "bench/SinkRecorder.h"

#include "bench/PrivatePulseServer.h"
#include "process/SpawnProgram.h"
#include "driver/MusicClock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <stdexcept>

SinkRecorder::SinkRecorder(const std::string& source)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    try {
        // A short latency: samples reach us soon after they were played, so
        // the earliest arrivals pin down when each was played.
        pid_ = spawnProgram({"parec", "--device=" + source, "--raw", "--format=s16le",
                             "--rate=" + std::to_string(PrivatePulseServer::sampleRate), "--channels=2",
                             "--latency-msec=5"},
                            {-1, ends[1], -1});
    } catch (...) {
        close(ends[0]);
        close(ends[1]);
        throw;
    }
    // While the parent held a write end, the reader would never see the end of the stream, and the
    // join in stop() would hang.
    close(ends[1]);
    pipe_ = ends[0];
    // Must be set before the thread starts, because the reader takes minimums against it; the
    // first estimate replaces infinity.
    startTime_ = std::numeric_limits<double>::infinity();
    reader_ = std::thread([this] { read(); });
    for (int waited = 0; !started_ && waited < 100; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!started_) {
        stop();
        throw std::runtime_error("parec recorded nothing from " + source + " within 5 s");
    }
}

SinkRecorder::~SinkRecorder()
{
    stop();
}

void SinkRecorder::read()
{
    constexpr double frameSeconds = 1.0 / PrivatePulseServer::sampleRate;
    std::vector<char> chunk(4096);
    std::vector<char> carry;  // a half sample left over from the last read
    std::size_t frames = 0;
    for (;;) {
        const ssize_t got = ::read(pipe_, chunk.data(), chunk.size());
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            return;
        }
        const double now = monotonicSeconds();
        carry.insert(carry.end(), chunk.begin(), chunk.begin() + got);
        // A stereo frame is four bytes. With 4098 bytes in hand, 4096 are whole: 2048 samples or
        // 1024 frames are added and 2 bytes wait for the next read.
        const std::size_t whole = carry.size() / 4 * 4;
        const std::size_t at = samples_.size();
        samples_.resize(at + whole / 2);
        std::memcpy(samples_.data() + at, carry.data(), whole);
        carry.erase(carry.begin(), carry.begin() + static_cast<std::ptrdiff_t>(whole));
        // Counts up to the end of this chunk, since its last frame is the one that has just
        // arrived.
        frames += whole / 4;
        // Every sample arrives after it was played: the earliest arrival
        // for its place bounds the recording's start most tightly.
        startTime_ = std::min(startTime_, now - static_cast<double>(frames) * frameSeconds);
        started_ = true;
    }
}

void SinkRecorder::stop()
{
    // The three members are checked one by one and reset or joined, so the destructor's call after
    // an explicit stop() does nothing.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
    // Closed only after the join, as the reader uses the descriptor until it returns.
    if (pipe_ >= 0) close(pipe_);
    pipe_ = -1;
}
