#include "driver/AudioDeviceHolder.h"

#include "driver/RaylibException.h"

#include <raylib.h>

AudioDeviceHolder::AudioDeviceHolder(int subBufferFrames)
{
    SetAudioStreamBufferSizeDefault(subBufferFrames);
    threads_ = AudioThreads::startedBy(InitAudioDevice);
    if (!IsAudioDeviceReady()) throw raylib::RaylibException("Failed to initialize AudioDevice");
}

AudioDeviceHolder::~AudioDeviceHolder()
{
    threads_.closeWith(CloseAudioDevice);
}
