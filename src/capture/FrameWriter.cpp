/*
 * Writes queued frames to a pipe on a thread of its own, so that the drawing thread need not wait
 * for the encoder. write() queues a pointer, run() takes the frames in order and writeFrame()
 * sends each one top row first. The mutex guards the queue, the count of finished frames, the
 * failure text and the stop flag, and changed_ wakes either side when one of them moves. Pixels
 * are not copied, so a buffer must stay mapped until written() is true for its frame.
 */
#include "capture/FrameWriter.h"

#include "capture/Interruption.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/uio.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// How long a blocked wait goes without looking for a reason to stop.
constexpr std::chrono::milliseconds lookAgain{100};

// Interruptions belong to the drawing thread, which cleans up after them;
// a thread started inside this scope leaves them to it.
class InterruptionsBlocked {
public:
    // A new thread inherits the signal mask of the one that starts it, so blocking here for a
    // moment is enough.
    InterruptionsBlocked()
    {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGINT);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals, &previous_);
    }
    ~InterruptionsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

}  // namespace

FrameWriter::FrameWriter(int pipe, int width, int height) : pipe_(pipe), width_(width), height_(height)
{
    // With a full pipe, writev() now returns EAGAIN instead of blocking, which lets the thread
    // notice stopping_ and the destructor's join() return.
    fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);
    const InterruptionsBlocked blocked;
    // Started in the body, when the other members are already initialised for run() to use.
    thread_ = std::thread([this] { run(); });
}

FrameWriter::~FrameWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, or the wake-up could fall between run()'s check and its sleep and be
        // lost. Frames still queued are dropped.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FrameWriter::write(const std::uint8_t* bottomRowFirst)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(bottomRowFirst);
    }
    ++queued_;
    changed_.notify_all();
}

bool FrameWriter::written(long number)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Frames count from 0: with done_ at 3, frames 0 to 2 are out and written(3) waits. The
    // timeout is there because an interruption does not signal changed_.
    while (done_ <= number && failure_.empty()) {
        if (interrupted()) return false;
        changed_.wait_for(lock, lookAgain);
    }
    // A frame that went out before a later failure still counts as written.
    return done_ > number;
}

std::string FrameWriter::failure() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

double FrameWriter::secondsWriting() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return secondsWriting_;
}

void FrameWriter::run()
{
    for (;;) {
        const std::uint8_t* frame = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) return;
            // The frame stays at the front until it is out, and the lock is released meanwhile so
            // that the drawing thread can queue more.
            frame = pending_.front();
        }
        const Clock::time_point start = Clock::now();
        const bool ok = writeFrame(frame);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            secondsWriting_ += seconds;
            // writeFrame() also returns false when told to stop, which is not a failure, so this
            // is checked before the result.
            if (stopping_) return;
            if (!ok) {
                if (failure_.empty()) failure_ = "the pipe closed";
                changed_.notify_all();
                return;
            }
            pending_.pop_front();
            ++done_;
        }
        changed_.notify_all();
    }
}

bool FrameWriter::writeFrame(const std::uint8_t* bottomRowFirst)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<iovec> rows(static_cast<std::size_t>(height_));
    // Entry 0 points at the last row in memory, which is the top of the picture. This turns the
    // frame over without copying it; writev() only reads through the pointers.
    for (int row = 0; row < height_; ++row)
        rows[static_cast<std::size_t>(row)] = {
            const_cast<std::uint8_t*>(bottomRowFirst +
                                      static_cast<std::size_t>(height_ - 1 - row) * rowBytes),
            rowBytes};

    std::size_t next = 0;
    while (next < rows.size()) {
        // writev() rejects more than IOV_MAX entries: with a limit of 1024, a frame of 2160 rows
        // needs at least three calls.
        const int count = static_cast<int>(std::min<std::size_t>(rows.size() - next, IOV_MAX));
        const ssize_t written = writev(pipe_, &rows[next], count);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN) {
                const std::lock_guard<std::mutex> lock(mutex_);
                failure_ = std::strerror(errno);
                return false;
            }
            pollfd writable{pipe_, POLLOUT, 0};
            poll(&writable, 1, static_cast<int>(lookAgain.count()));
            const std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return false;
            continue;
        }
        // Skip what went through, possibly ending inside a row.
        auto left = static_cast<std::size_t>(written);
        while (left > 0 && left >= rows[next].iov_len) left -= rows[next++].iov_len;
        // With rows of 400 bytes, a write of 1000 finishes two rows and leaves 200; the third
        // entry then starts 200 bytes in and has 200 to go.
        if (left > 0) {
            rows[next].iov_base = static_cast<std::uint8_t*>(rows[next].iov_base) + left;
            rows[next].iov_len -= left;
        }
    }
    return true;
}
