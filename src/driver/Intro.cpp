#include "driver/Intro.h"

#include "assets/AssetStore.h"
#include "assets/EmbeddedFile.h"
#include "driver/Timeline.h"

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr const char* title = "Orvalle 34 Invitro";

unsigned int windowFlags(Presentation presentation)
{
    if (presentation == Presentation::OffScreen) return FLAG_WINDOW_HIDDEN | FLAG_MSAA_4X_HINT;
    return FLAG_FULLSCREEN_MODE | FLAG_MSAA_4X_HINT | FLAG_VSYNC_HINT;
}

}  // namespace

Intro::Intro(Presentation presentation)
{
    window_.emplace(screenWidth, screenHeight, title, windowFlags(presentation));
    SetLoadFileDataCallback(LoadEmbeddedFileData);
    SetTraceLogLevel(LOG_ERROR);
    textures_.emplace();
    HideCursor();

    if (presentation == Presentation::Live) {
        // Sub-buffers of 4096 frames keep the stream fed between frames.
        SetAudioStreamBufferSizeDefault(4096);
        audioDevice_.emplace();
        music_.emplace(".ogg", embedded_music, static_cast<int>(embedded_music_len));
    }

    frame_.defaultTexture = &textures_->palette.texture();
    frame_.music = music_ ? &music_->music() : nullptr;
    frame_.row = 0.0;
}

RunEnd Intro::play(const std::function<void(const FrameContext&)>& afterFrame)
{
    const Music& music = music_->music();
    PlayMusicStream(music);
    while (!WindowShouldClose()) {
        if (!drawFrame(GetMusicTimePlayed(music))) return RunEnd::ShowEnded;
        EndDrawing();
        UpdateMusicStream(music);
        if (afterFrame) afterFrame(frame_);
    }
    return RunEnd::WindowClosed;
}

bool Intro::drawFrame(float musicSeconds)
{
    BeginDrawing();
    ClearBackground(BLACK);
    frame_.musicSeconds = musicSeconds;
    frame_.row = rowAt(musicSeconds);
    EndMode3D();
    return true;
}
