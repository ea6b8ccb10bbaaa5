#pragma once

#include "driver/AudioDeviceHolder.h"
#include "driver/FrameContext.h"
#include "driver/MusicHolder.h"
#include "driver/ShaderHolder.h"
#include "driver/Textures.h"
#include "driver/WindowHolder.h"

#include <functional>
#include <optional>

// How the intro is shown: live in its full-screen window with the tune, or
// off screen on the frame tools' own clock.
enum class Presentation { Live, OffScreen };

enum class RunEnd { WindowClosed, ShowEnded };

// Everything the intro builds before its first frame, in startup order. The
// members are declared in that order, so they are released in reverse, also
// when a step fails and unwinds the ones before it.
class Intro {
public:
    explicit Intro(Presentation presentation);
    Intro(const Intro&) = delete;
    Intro& operator=(const Intro&) = delete;

    // The live frame loop on the music clock; `afterFrame` sees every shown frame.
    RunEnd play(const std::function<void(const FrameContext&)>& afterFrame = {});

    // Begins a frame and draws it at `musicSeconds`; false when the show has
    // ended and the frame must not be shown. The caller ends the drawing.
    bool drawFrame(float musicSeconds);

private:
    std::optional<WindowHolder> window_;
    std::optional<Textures> textures_;
    std::optional<AudioDeviceHolder> audioDevice_;
    std::optional<MusicHolder> music_;
    FrameContext frame_;
};
