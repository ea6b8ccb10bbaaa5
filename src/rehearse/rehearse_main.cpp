// The rehearsal player: any moment of the show in a window, in time with the
// tune, with the track and storyboard files followed as they are saved.
//   orvalle34-rehearse [--from ROW] [--loop FROM:TO] [--data DIR] [--size WxH]
#include "cli/ToolOptions.h"
#include "assets/EmbeddedFile.h"
#include "driver/AudioDeviceHolder.h"
#include "driver/Intro.h"
#include "driver/MusicHolder.h"
#include "driver/StartupFailure.h"
#include "driver/WindowTitle.h"
#include "rehearse/Rehearsal.h"
#include "rehearse/RehearseArguments.h"
#include "rehearse/WindowFit.h"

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
    SetWindowTitle((std::string(windowTitle) + " - rehearsal").c_str());
    const int monitor = GetCurrentMonitor();
    const FrameSize screen{GetMonitorWidth(monitor), GetMonitorHeight(monitor)};
    const FrameSize window = windowOnScreen(arguments.window, screen);
    if (!(window == arguments.window))
        std::cout << "window " << window.width << "x" << window.height << ": " << arguments.window.width
                  << "x" << arguments.window.height << " does not fit the " << screen.width << "x"
                  << screen.height << " screen\n";
    SetWindowSize(window.width, window.height);
    SetWindowPosition((screen.width - window.width) / 2, (screen.height - window.height) / 2);
    SetWindowState(FLAG_WINDOW_RESIZABLE | FLAG_VSYNC_HINT);
    ClearWindowState(FLAG_WINDOW_HIDDEN);
    ShowCursor();
    // Escape is one of the player's keys, read like the others.
    SetExitKey(KEY_NULL);
}

}  // namespace

int main(int argc, char** argv)
{
    std::variant<RehearseArguments, int> commandLine;
    try {
        commandLine = readCommandLine(argc, argv, {"orvalle34-rehearse", rehearseUsage}, [&] {
            RehearseArguments parsed = parseRehearseArguments(argc, argv, ORV_DATA_DIR);
            requireTracksFolder(parsed.dataDir);
            return parsed;
        });
    } catch (const std::runtime_error& error) {  // the track table cannot say where the show ends
        std::cerr << error.what() << '\n';
        return 1;
    }
    if (const int* status = std::get_if<int>(&commandLine)) return *status;
    const RehearseArguments& arguments = std::get<RehearseArguments>(commandLine);

    return runReportingStartupFailures([&] {
        Intro intro(Presentation::Hosted);
        showAsPlayerWindow(arguments);
        AudioDeviceHolder audioDevice;
        MusicHolder music(".ogg", embedded_music, static_cast<int>(embedded_music_len));
        Rehearsal rehearsal(intro, music.music(), arguments);
        rehearsal.run();
        return 0;
    });
}
