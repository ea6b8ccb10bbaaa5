#pragma once

#include "driver/AudioThreads.h"

// Sample frames in each of a music stream's two sub-buffers. The stream is
// fed once a frame, so one sub-buffer must outlast the slowest frame: at
// 48 kHz this rides out frames of 0.7 s (a weak machine, a browser tab in
// the background, a window being moved). Seeks are unaffected: they restart
// the stream's buffers.
inline constexpr int musicSubBufferFrames = 32768;

// The audio output; raylib keeps the device, we only open and close it,
// also after its sound server has died. Music streams loaded while it is
// open get sub-buffers of `subBufferFrames`.
class AudioDeviceHolder {
public:
    explicit AudioDeviceHolder(int subBufferFrames = musicSubBufferFrames);
    ~AudioDeviceHolder();
    AudioDeviceHolder(const AudioDeviceHolder&) = delete;
    AudioDeviceHolder& operator=(const AudioDeviceHolder&) = delete;

private:
    AudioThreads threads_;
};
