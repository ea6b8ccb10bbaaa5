#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// Records a PulseAudio source (at the private server's rate, 16-bit stereo) with parec, and
// places the recording on the monotonic clock of MusicClock.h.
class SinkRecorder {
public:
    // Returns once the first samples have arrived. Throws std::runtime_error.
    explicit SinkRecorder(const std::string& source);
    ~SinkRecorder();
    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Ends the recording; read samples() and startTime() only after it.
    void stop();

    // Interleaved left and right.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // The monotonic time at which the first sample was played.
    double startTime() const { return startTime_; }

private:
    void read();

    pid_t pid_ = -1;
    int pipe_ = -1;
    std::thread reader_;
    std::vector<std::int16_t> samples_;
    double startTime_ = 0.0;
    std::atomic<bool> started_{false};
};
