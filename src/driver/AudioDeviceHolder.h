#pragma once

// The audio output; raylib keeps the device, we only open and close it.
class AudioDeviceHolder {
public:
    AudioDeviceHolder();
    ~AudioDeviceHolder();
    AudioDeviceHolder(const AudioDeviceHolder&) = delete;
    AudioDeviceHolder& operator=(const AudioDeviceHolder&) = delete;
};
