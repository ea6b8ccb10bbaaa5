/*
 * Builds the window, textures, scene and shader, then shows the demo row by row. Live, play()
 * repeats step(): the clock's tick gives seconds, rowAt() turns them into a row, and showFrame()
 * draws it through the presenter. A hosting tool instead passes rows of its own to drawFrame(),
 * drawShow() or updateScene(). The scene's parts take the row from the shared frame_, so it is set
 * before they update. play(), startMusic(), step() and showFrame() need the presenter and clock,
 * which only a live presentation creates.
 */
#include "driver/Intro.h"

#include "assets/AssetStore.h"
#include "assets/EmbeddedFile.h"
#include "driver/EndOfDemoSwitch.h"
#include "driver/RaylibException.h"
#include "facts/Screen.h"
#include "facts/Timeline.h"
#include "driver/WindowPlacement.h"
#include "driver/WindowTitle.h"
#include "scene/SceneProjection.h"
#include "scene/SceneTable.h"
#include "scene/ShaderTexts.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"

unsigned int windowFlags(Presentation presentation, ScreenMode mode)
{
#ifdef __EMSCRIPTEN__
    // A page's canvas: the page scales it and goes full screen on request.
    (void)presentation;
    (void)mode;
    return FLAG_MSAA_4X_HINT;
#else
    // A hosted window ignores the screen mode.
    if (presentation == Presentation::Hosted) return FLAG_WINDOW_HIDDEN | FLAG_MSAA_4X_HINT;
    return liveWindowFlags(mode);
#endif
}

// The steps depend on each other: the presenter, textures and shader need the open window, the
// clock needs the loaded tune, and the objects are built from a filled frame_.
Intro::Intro(Presentation presentation, const IntroOptions& options)
    : options_(options), decodedTracks_(read_track_table(embedded_track_table_len)),
      syncDevice_("sync", decodedTracks_)
{
    const bool live = presentation == Presentation::Live;
    const FrameSize opening = live ? openingSize(options_) : FrameSize{};
    unsigned int flags = windowFlags(presentation, shownMode(options_));
    // Without the window's own samples the presenter draws off screen, in a multisampled frame.
    if (live && !multisampledWindow(opening, displayOpenedOn(options_))) flags &= ~FLAG_MSAA_4X_HINT;
    window_.emplace(opening.width, opening.height, windowTitle, flags);
    if (live) placeWindow(options_);
    // Set before the textures are made, so raylib's file loads are answered by
    // LoadEmbeddedFileData from then on.
    SetLoadFileDataCallback(LoadEmbeddedFileData);
    SetTraceLogLevel(LOG_ERROR);
    if (presentation == Presentation::Live) presenter_.emplace();
    camera_ = initialCamera();
    textures_.emplace();
    HideCursor();

    tracks_ = lookUpSceneTracks(syncDevice_.get());
    descriptions_ = sceneTable(syncDevice_.get(), tracks_, textures_->slides());
    light_.position = {2.0f, tracks_.lightY, 150.0f};
    light_.color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The overlay, and the rig below, keep a pointer to camera_, so this object must stay at one
    // address.
    karaoke_ = KaraokeOverlay{&camera_, tracks_.karaokeVisible, tracks_.karaokeIndex};
    rig_.camera = &camera_;
    for (int axis = 0; axis < 3; ++axis) {
        rig_.position[axis] = tracks_.cameraPosition[axis];
        rig_.target[axis] = tracks_.cameraTarget[axis];
    }

    shader_.emplace(embedded_vertex_shader, embedded_fragment_shader);
    Shader& shader = shader_->shader();
    shader.locs[SHADER_LOC_VECTOR_VIEW] = GetShaderLocation(shader, "viewPos");

    if (presentation == Presentation::Live) {
        openSound();
        clock_.emplace(music_->music());
    }

    frame_.shader = &shader;
    frame_.defaultTexture = &textures_->paletteStrip().texture();
    // Null when hosted, as no tune was opened; reopenSound() also clears it while the sound is
    // lost.
    frame_.music = music_ ? &music_->music() : nullptr;
    frame_.row = 0.0;
    frame_.paletteOffsetLocation = GetShaderLocation(shader, "paletteOffset");

    int lightCounter = 0;
    bindLightUniforms(light_, shader, lightCounter);
    SetShaderValue(shader, GetShaderLocation(shader, "numberOfLights"), &lightCounter, SHADER_UNIFORM_INT);

    objects_.reserve(descriptions_.size());
    for (const SceneObjectDescription& description : descriptions_)
        objects_.emplace_back(description, frame_);

    const Vector4 ambient{0.1f, 0.1f, 0.1f, 1.0f};
    SetShaderValue(shader, GetShaderLocation(shader, "ambient"), &ambient, SHADER_UNIFORM_VEC4);
}

// Only the first pass starts at the options' row; each looped pass starts at row 0. Without
// looping, the last frame is left begun when this returns.
RunEnd Intro::play(const std::function<void(const FrameContext&)>& afterFrame)
{
    startMusic(options_.fromRow);
    while (!WindowShouldClose()) {
        if (step()) {
            if (afterFrame) afterFrame(frame_);
            continue;
        }
        if (!options_.loop) return RunEnd::ShowEnded;
        // The end's frame is begun and cleared: shown black, it is finished
        // like any other before the next pass.
        presenter_->endFrame();
        EndDrawing();
        startMusic(0.0);
    }
    return RunEnd::WindowClosed;
}

void Intro::startMusic(double row)
{
    clock_->start(rowToSeconds(row));
}

bool Intro::step()
{
    const double seconds = clock_->tick();
    if (!showFrame(rowAt(seconds), static_cast<float>(seconds))) return false;
    // Fed after the frame is shown, and also while lost, so that a stream that recovers can be
    // heard again.
    if (music_) UpdateMusicStream(music_->music());
    if (clock_->lost()) reopenSound();
    return true;
}

void Intro::openSound()
{
    audioDevice_.emplace();
    music_.emplace(".ogg", embedded_music, static_cast<int>(embedded_music_len));
}

// Runs once a frame while the tune is lost. If a stream is still held, it is dropped and its
// device closed; then reopened() is asked, on this and later frames, until a device is there to
// load a new stream on.
void Intro::reopenSound()
{
#ifndef __EMSCRIPTEN__  // a browser resumes its own audio
    // The device is closed and opened again off the frame loop: a sound
    // server that hangs would stall the picture for as long.
    const double now = monotonicSeconds();
    if (music_) {
        // A device that did open is given as long as a start may take
        // before it counts as lost again.
        if (now < nextReopen_) return;
        // The clock and the frame let go of the stream before it is destroyed, or the next tick
        // would read a dead one. The stream in turn goes before its device.
        clock_->setMusic(nullptr);
        frame_.music = nullptr;
        music_.reset();
        audioDevice_->close();
    }
    if (!audioDevice_->reopened()) return;
    try {
        music_.emplace(".ogg", embedded_music, static_cast<int>(embedded_music_len));
    } catch (const raylib::RaylibException&) {
        // The failed emplace leaves music_ empty, so the next call skips the teardown and asks for
        // a device again.
        audioDevice_->close();
        return;
    }
    nextReopen_ = now + ShowClock::unheardSeconds;
    clock_->setMusic(&music_->music());
    frame_.music = &music_->music();
    // The clock ran on in silence, so its own position is the picture's; the new stream is sought
    // there.
    clock_->start(clock_->seconds());
#endif
}

bool Intro::showFrame(double row, float musicSeconds)
{
    presenter_->beginFrame();
    if (!drawShow(row, musicSeconds)) return false;
    presenter_->endFrame();
    EndDrawing();
    return true;
}

// Bypasses the presenter: nothing is fitted or scaled to the screen.
bool Intro::drawFrame(double row, float musicSeconds)
{
    BeginDrawing();
    return drawShow(row, musicSeconds);
}

bool Intro::drawShow(double row, float musicSeconds)
{
    uploadViewPosition(shader_->shader(), camera_);
    ClearBackground(BLACK);
    frame_.musicSeconds = musicSeconds;
    frame_.row = row;

    switch (switchPositionAt(tracks_.endOfDemoSwitch, frame_.row)) {
    case SwitchPosition::Scene: drawScene(); break;
    case SwitchPosition::Slide: drawClosingSlide(); break;
    // Returned after the clear, so a caller that still finishes this frame shows black, as play()
    // does between passes.
    case SwitchPosition::End: return false;
    case SwitchPosition::Blank: break;
    }
    EndMode3D();
    return true;
}

void Intro::drawClosingSlide()
{
    const Texture2D& picture = textures_->closingPicture().texture();
    DrawTexture(picture, centredX(picture.width), centredY(picture.height), WHITE);
}

// The camera moves before the 3D mode takes it, and the light before the objects are drawn, so the
// objects appear with this row's view and light.
void Intro::drawScene()
{
    updateCamera(rig_, frame_);
    beginSceneMode3D(camera_);
    DrawKaraoke(karaoke_, frame_);
    updateLight(light_, frame_);
    for (SceneObject& object : objects_) object.UpdateAndDraw(frame_);
}

// Follows drawScene()'s order of updates, camera, light, then objects. On rows outside the scene
// only frame_ changes.
void Intro::updateScene(double row, float musicSeconds)
{
    frame_.musicSeconds = musicSeconds;
    frame_.row = row;
    if (switchPositionAt(tracks_.endOfDemoSwitch, row) != SwitchPosition::Scene) return;
    updateCamera(rig_, frame_);
    updateLight(light_, frame_);
    for (SceneObject& object : objects_) object.update(frame_);
}
