#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// Opening and closing the audio device, away from the frame loop. Against a
// sound server that hangs (stopped, not dead), raylib's InitAudioDevice
// never returns and CloseAudioDevice waits for as long as the server hangs;
// raylib 6.0 offers no way out of either. So each piece of work runs on a
// thread of its own, one piece at a time (raylib has one device), and one
// that never ends is left to its thread, which the process's exit ends.
// (Web builds have no threads and no such servers: the work runs at once.)
class AudioDeviceWork {
public:
    AudioDeviceWork() = default;
    AudioDeviceWork(const AudioDeviceWork&) = delete;
    AudioDeviceWork& operator=(const AudioDeviceWork&) = delete;

    // Starts `work`; only once the last piece is done().
    void start(std::function<void()> work);

    // The last piece has finished (also when none was started). What it did
    // to raylib's device is then safe to read.
    bool done() const;

    // Waits at most `seconds` for the last piece: done().
    bool waitFor(double seconds) const;

private:
    struct Piece {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
    };
    // Shared with the piece's thread, which may outlive this object.
    std::shared_ptr<Piece> current_;
};
