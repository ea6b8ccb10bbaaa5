/*
 * Runs one piece of work at a time on a detached thread, which reports its end through a Piece it
 * shares with the object.
 */
#include "driver/AudioDeviceWork.h"

#include <chrono>
#include <stdexcept>
#include <thread>

void AudioDeviceWork::start(std::function<void()> work)
{
    if (!done()) throw std::logic_error("the audio device is still busy");
    auto piece = std::make_shared<Piece>();
    current_ = piece;
    const auto run = [piece, work = std::move(work)] {
        work();
        // Setting the flag under the mutex keeps a waiter from missing the notice, and whoever
        // reads it as true also sees what the work wrote.
        const std::lock_guard lock(piece->mutex);
        piece->done = true;
        piece->finished.notify_all();
    };
#ifdef __EMSCRIPTEN__
    run();
#else
    std::thread(run).detach();
#endif
}

bool AudioDeviceWork::done() const
{
    if (!current_) return true;
    const std::lock_guard lock(current_->mutex);
    return current_->done;
}

bool AudioDeviceWork::waitFor(double seconds) const
{
    if (!current_) return true;
    std::unique_lock lock(current_->mutex);
    return current_->finished.wait_for(lock, std::chrono::duration<double>(seconds),
                                       [this] { return current_->done; });
}
