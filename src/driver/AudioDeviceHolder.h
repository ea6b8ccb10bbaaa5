#pragma once

#include "driver/AudioDeviceWork.h"
#include "driver/AudioThreads.h"

#include <memory>

// Sample frames in each of a music stream's two sub-buffers. The stream is
// fed once a frame, so one sub-buffer must outlast the slowest frame: at
// 48 kHz this rides out frames of 0.7 s (a weak machine, a browser tab in
// the background, a window being moved). Seeks are unaffected: they restart
// the stream's buffers.
inline constexpr int musicSubBufferFrames = 32768;

// The audio output; raylib keeps the device, we only open and close it,
// also after its sound server has died or while it hangs. Music streams
// loaded while it is open get sub-buffers of `subBufferFrames`; they must be
// unloaded before it closes.
//
// raylib's open and close run off the caller's thread (AudioDeviceWork):
// the caller waits a few seconds at most for the first open and a moment
// for the last close, and never for the ones in between.
class AudioDeviceHolder {
public:
    // A device that does not answer within this time counts as missing.
    static constexpr double answerSeconds = 5.0;
    // Between tries to open a lost device.
    static constexpr double retrySeconds = 2.0;
    // For the last close: enough for the show's sound to end cleanly.
    static constexpr double lastCloseSeconds = 1.0;

    // Throws "Failed to initialize AudioDevice" when the device cannot be
    // opened or does not answer in time.
    explicit AudioDeviceHolder(int subBufferFrames = musicSubBufferFrames);
    // Closes the device; one that does not answer in time is left open.
    ~AudioDeviceHolder();
    AudioDeviceHolder(const AudioDeviceHolder&) = delete;
    AudioDeviceHolder& operator=(const AudioDeviceHolder&) = delete;

    // For a device that stopped taking the tune: starts closing it.
    void close();
    // After close(): true once the device is open again. Each call returns
    // at once; it tries to open the device every retrySeconds, quietly,
    // once the close has finished.
    bool reopened();

private:
    enum class State { Open, Closing, Closed, Opening };

    // Moves on from a piece of work that has finished.
    void settle();
    void startOpening(bool quiet);

    int subBufferFrames_;
    // Written by the work that opens the device, read by the one that closes it.
    std::shared_ptr<AudioThreads> threads_ = std::make_shared<AudioThreads>();
    AudioDeviceWork work_;
    State state_ = State::Closed;
    double nextTry_ = 0.0;
};
