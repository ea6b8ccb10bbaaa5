#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// Writes frames into a pipe on a thread of its own, so that the next frame
// is drawn while the reader takes this one. Frames arrive bottom row first,
// as OpenGL reads them back, and leave top row first. Their pixels are the
// caller's and must stay put until written() says they are no longer needed.
class FrameWriter {
public:
    // `pipe` is the write end; the writer makes it non-blocking so that it
    // can always be stopped.
    FrameWriter(int pipe, int width, int height);
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;
    // Stops at once, whatever is still queued.
    ~FrameWriter();

    // Queues the next frame; its number is the count of frames queued before.
    void write(const std::uint8_t* bottomRowFirst);

    // Waits until frame `number` has been written; false when the writer
    // failed first, or an interruption (Interruption.h) came.
    bool written(long number);

    // Waits until every queued frame is written, as written() does.
    bool drain() { return queued_ == 0 || written(queued_ - 1); }

    // Why the writer stopped, empty while it runs.
    std::string failure() const;

    // Seconds the writer spent in the pipe, waiting for the reader included.
    double secondsWriting() const;

private:
    void run();
    bool writeFrame(const std::uint8_t* bottomRowFirst);

    int pipe_;
    int width_;
    int height_;
    long queued_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<const std::uint8_t*> pending_;
    long done_ = 0;
    bool stopping_ = false;
    std::string failure_;
    double secondsWriting_ = 0.0;

    std::thread thread_;
};
