// The rehearsal player: any moment of the show in a window, in time with the
// tune, with the track and storyboard files followed as they are saved.
//   orvalle34-rehearse [--from ROW] [--loop FROM:TO] [--data DIR] [--size WxH]
#include "assets/EmbeddedFile.h"
#include "driver/AudioDeviceHolder.h"
#include "driver/Intro.h"
#include "driver/MusicHolder.h"
#include "driver/StartupFailure.h"
#include "rehearse/Rehearsal.h"
#include "rehearse/RehearseArguments.h"

#include <iostream>
#include <stdexcept>

// The build points this at the source tree's data folder.
#ifndef ORV_DATA_DIR
#define ORV_DATA_DIR "data"
#endif

namespace {

// The intro opens its hidden 1920 x 1080 window; the player shows it as an
// ordinary window of the asked size.
void showAsPlayerWindow(const RehearseArguments& arguments)
{
    SetWindowTitle("Orvalle 34 Invitro - rehearsal");
    SetWindowSize(arguments.windowWidth, arguments.windowHeight);
    const int monitor = GetCurrentMonitor();
    SetWindowPosition((GetMonitorWidth(monitor) - arguments.windowWidth) / 2,
                      (GetMonitorHeight(monitor) - arguments.windowHeight) / 2);
    SetWindowState(FLAG_WINDOW_RESIZABLE | FLAG_VSYNC_HINT);
    ClearWindowState(FLAG_WINDOW_HIDDEN);
    ShowCursor();
    // Escape is one of the player's keys, read like the others.
    SetExitKey(KEY_NULL);
}

}  // namespace

int main(int argc, char** argv)
{
    RehearseArguments arguments;
    try {
        arguments = parseRehearseArguments(argc, argv, ORV_DATA_DIR);
        requireTracksFolder(arguments.dataDir);
    } catch (const std::invalid_argument& error) {
        std::cerr << error.what() << '\n' << rehearseUsage;
        return 2;
    } catch (const std::runtime_error& error) {  // the track table cannot say where the show ends
        std::cerr << error.what() << '\n';
        return 1;
    }

    return runReportingStartupFailures([&] {
        Intro intro(Presentation::OffScreen);
        showAsPlayerWindow(arguments);
        // Sub-buffers of 4096 frames keep the stream fed between frames, as in the intro.
        SetAudioStreamBufferSizeDefault(4096);
        AudioDeviceHolder audioDevice;
        MusicHolder music(".ogg", embedded_music, static_cast<int>(embedded_music_len));
        Rehearsal rehearsal(intro, music.music(), arguments);
        rehearsal.run();
        return 0;
    });
}
