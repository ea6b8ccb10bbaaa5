#pragma once

#include "device.h"
#include "driver/AudioDeviceHolder.h"
#include "driver/FrameContext.h"
#include "driver/FramePresenter.h"
#include "driver/IntroOptions.h"
#include "driver/MusicClock.h"
#include "driver/MusicHolder.h"
#include "driver/ShaderHolder.h"
#include "driver/Textures.h"
#include "driver/WindowHolder.h"
#include "overlay/KaraokeOverlay.h"
#include "scene/CameraRig.h"
#include "scene/SceneLight.h"
#include "scene/SceneObject.h"
#include "scene/SceneObjectDescription.h"
#include "scene/SceneTracks.h"
#include "sync/SyncDevice.h"
#include "track.h"

#include <functional>
#include <optional>
#include <vector>

// Who runs the intro. Live: it plays itself, full screen with its tune, on
// the music's clock. Hosted: a tool runs it in a hidden window without a
// sound device and draws the rows it chooses; the tool shows the window or
// plays the tune itself if it wants them.
enum class Presentation { Live, Hosted };

enum class RunEnd { WindowClosed, ShowEnded };

// The window's configuration flags for each presentation.
unsigned int windowFlags(Presentation presentation, ScreenMode mode = ScreenMode::FullScreen);

// Everything the intro builds before its first frame, in startup order. The
// members are declared in that order, so they are released in reverse, also
// when a step fails and unwinds the ones before it.
class Intro {
public:
    // Live, `options` choose the screen, the first row and whether the show loops.
    explicit Intro(Presentation presentation, const IntroOptions& options = {});
    Intro(const Intro&) = delete;
    Intro& operator=(const Intro&) = delete;

    // The live frame loop on the music clock, from the options' first row;
    // looping, the show starts again from the top when it ends. `afterFrame`
    // sees every shown frame.
    RunEnd play(const std::function<void(const FrameContext&)>& afterFrame = {});

    // Starts the tune at `row` (from the top, also after it has played);
    // the show clock holds there until the tune is heard.
    void startMusic(double row = 0.0);

    // One pass of the live loop once the music plays: the frame at the show
    // clock's position, shown, then the stream fed. False when the show has
    // ended: that frame is begun but neither finished nor shown. While the
    // tune is lost the show goes on silently, and every few seconds the
    // audio device is opened anew; when it plays, the tune goes on from the
    // picture's position.
    bool step();

    // The live frame at `row`, shown fitted to the screen, with the skeletal
    // animations at `musicSeconds`. False when the show has ended: that frame
    // is begun but neither finished nor shown.
    bool showFrame(double row, float musicSeconds);

    // Begins a frame and draws the show at `row`, with the skeletal
    // animations at `musicSeconds`. False when the show has ended: that frame
    // is abandoned. Otherwise the caller ends it.
    bool drawFrame(double row, float musicSeconds);

    // The same frame into whatever target is bound (the screen after
    // BeginDrawing, or a render texture): what drawFrame draws after it began.
    bool drawShow(double row, float musicSeconds);

    // The CPU work of a scene frame at `row` without drawing anything: what
    // the benchmark times.
    void updateScene(double row, float musicSeconds);

    // The closing slide's drawing, inside a begun frame.
    void drawClosingSlide();

    const FrameContext& frame() const { return frame_; }
    std::vector<SceneObject>& objects() { return objects_; }
    const Camera3D& camera() const { return camera_; }
    // Live only: how the frames reach the screen.
    const FramePresenter& presenter() const { return *presenter_; }
    const Textures& textures() const { return *textures_; }
    const std::vector<SceneObjectDescription>& descriptions() const { return descriptions_; }
    const SceneTracks& tracks() const { return tracks_; }
    device* syncDevice() const { return syncDevice_.get(); }

private:
    void drawScene();
    // The audio device and the tune's stream on it.
    void openSound();
    void reopenSound();

    IntroOptions options_;
    DecodedTracks decodedTracks_;
    SyncDevice syncDevice_;
    std::optional<WindowHolder> window_;
    std::optional<FramePresenter> presenter_;
    Camera3D camera_{};
    std::optional<Textures> textures_;
    SceneTracks tracks_;
    std::vector<SceneObjectDescription> descriptions_;
    SceneLight light_;
    KaraokeOverlay karaoke_;
    CameraRig rig_;
    std::optional<ShaderHolder> shader_;
    std::optional<AudioDeviceHolder> audioDevice_;
    std::optional<MusicHolder> music_;
    std::optional<MusicClock> clock_;
    FrameContext frame_;
    std::vector<SceneObject> objects_;
    // While the tune is lost: until when a reopened device may take to start
    // (the page leaves reopening to the browser).
    [[maybe_unused]] double nextReopen_ = 0.0;
};
