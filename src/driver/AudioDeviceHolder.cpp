/*
 * Keeps raylib's audio device behind a small state machine: Opening leads to Open or Closed, Open
 * to Closing, Closing to Closed. startOpening and close only start the work; the state moves on
 * when settle finds it finished, so close, reopened and the destructor settle before they look at
 * the state.
 */
#include "driver/AudioDeviceHolder.h"

#include "driver/MusicClock.h"
#include "driver/QuietSoundLibrary.h"
#include "driver/RaylibException.h"

#include <raylib.h>

#include <optional>

AudioDeviceHolder::AudioDeviceHolder(int subBufferFrames) : subBufferFrames_(subBufferFrames)
{
    startOpening(false);
    // Not answered: the open is abandoned, and raylib's device never read.
    if (!work_.waitFor(answerSeconds)) throw raylib::RaylibException("Failed to initialize AudioDevice");
    settle();
    if (state_ != State::Open) throw raylib::RaylibException("Failed to initialize AudioDevice");
}

AudioDeviceHolder::~AudioDeviceHolder()
{
    settle();
    if (state_ != State::Open) return;
    close();
    work_.waitFor(lastCloseSeconds);
}

void AudioDeviceHolder::close()
{
    settle();
    if (state_ != State::Open) return;
    state_ = State::Closing;
    // The work holds its own share of the thread list, since it may outlive this object.
    work_.start([threads = threads_] { threads->closeWith(CloseAudioDevice); });
}

bool AudioDeviceHolder::reopened()
{
    settle();
    if (state_ == State::Closed && monotonicSeconds() >= nextTry_) {
        startOpening(true);
        // Where the work runs at once, as on the web, the result already shows in this call.
        settle();
    }
    return state_ == State::Open;
}

void AudioDeviceHolder::settle()
{
    if (!work_.done()) return;
    if (state_ == State::Closing) state_ = State::Closed;
    if (state_ == State::Opening) {
        state_ = IsAudioDeviceReady() ? State::Open : State::Closed;
        // Counted from when the attempt is seen to have ended: at 10.0 s, the next may start at
        // 12.0 s.
        nextTry_ = monotonicSeconds() + retrySeconds;
    }
}

void AudioDeviceHolder::startOpening(bool quiet)
{
    SetAudioStreamBufferSizeDefault(subBufferFrames_);
    state_ = State::Opening;
    work_.start([threads = threads_, quiet] {
        std::optional<QuietSoundLibrary> silence;
        if (quiet) silence.emplace();
        *threads = AudioThreads::startedBy(InitAudioDevice);
    });
}
