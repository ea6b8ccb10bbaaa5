/*
 * Measures startup by running this same program again as a child, in turn as a bare window and as
 * the intro, and compares the medians. The child prints one marked line after its first frame and
 * another with its peak memory at the end, and startOnce() picks both out of the captured output.
 * A child that fails or leaves out a line throws, and benchStartup() turns that into a printed
 * notice, so the bench can go on.
 */
#include "bench/StartupBench.h"

#include "bench/OwnPeakMemory.h"
#include "bench/Percentile.h"
#include "bench/PrivatePulseServer.h"
#include "capture/ChildProcess.h"
#include "driver/AudioDeviceHolder.h"
#include "driver/Intro.h"
#include "driver/MusicClock.h"
#include "driver/WindowHolder.h"
#include "driver/WindowTitle.h"
#include "facts/Screen.h"

#include <raylib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Frames shown after the first, so the memory held while playing counts too.
constexpr int laterFrames = 20;
// With three rounds percentile() takes index 0.5 * 2 = 1 of the sorted values, the true middle.
constexpr int rounds = 3;
constexpr const char* shownLine = "first frame shown after ";

struct Startup {
    double firstFrameSeconds = 0.0;
    double peakMegabytes = 0.0;
};

void sayShown(double spawnedAt)
{
    std::printf("%s%.6f\n", shownLine, monotonicSeconds() - spawnedAt);
    // Output to a pipe is buffered in blocks; the flush hands the line over at once, even if a
    // later frame fails.
    std::fflush(stdout);
}

Startup startOnce(const std::string& what)
{
    // The link names the running binary itself, whatever path or folder it was started from.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Taken before the child exists, so creating and loading the process counts as startup. The
    // child can subtract it from its own reading because Linux processes share the monotonic
    // clock.
    const double spawnedAt = monotonicSeconds();
    ChildProcess child({self, std::string(startupChildOption), what, std::to_string(spawnedAt)},
                       ChildProcess::Pipe::FromOutput);
    // Reading comes before waiting, as a child blocked on a full pipe would never exit.
    const std::optional<std::string> output = child.readOutput();
    const std::optional<int> status = child.wait();
    const std::size_t at = output ? output->find(shownLine) : std::string::npos;
    if (!status || *status != 0 || at == std::string::npos)
        throw std::runtime_error("the " + what + " did not show a frame" +
                                 (status ? " (" + child.describe(*status) + ")" : ""));
    const std::optional<double> peak = saidPeakMegabytes(*output);
    if (!peak) throw std::runtime_error("the " + what + " did not say its peak memory");
    // stod stops at the end of the line: "first frame shown after 0.412345" gives 0.412345 s,
    // printed later as 412 ms.
    return {std::stod(output->substr(at + std::string_view(shownLine).size())), *peak};
}

double median(const std::vector<double>& values)
{
    return percentile(values, 0.5);
}

}  // namespace

int runStartupChild(std::string_view what, double spawnedAt)
{
    SetTraceLogLevel(LOG_ERROR);  // standard output carries the answer
    if (what == "intro") {
        Intro intro(Presentation::Live);
        intro.startMusic();
        // Status 1 means the intro ended before its first frame, and 2 below an unknown name;
        // startOnce() takes both as failures.
        if (!intro.step()) return 1;
        sayShown(spawnedAt);
        for (int i = 0; i < laterFrames; ++i) intro.step();
        sayOwnPeakMemory();
        return 0;
    }
    if (what != "bare") return 2;
    WindowHolder window(screenWidth, screenHeight, windowTitle, windowFlags(Presentation::Live));
    AudioDeviceHolder sound;
    // The bound is inclusive: the first frame and 20 later ones make 21, as many as the intro is
    // asked for and as the report names.
    for (int i = 0; i <= laterFrames; ++i) {
        BeginDrawing();
        ClearBackground(BLACK);
        EndDrawing();
        if (i == 0) sayShown(spawnedAt);
    }
    sayOwnPeakMemory();
    return 0;
}

void benchStartup()
{
    std::optional<PrivatePulseServer> server;
    try {
        // Has to come before the children start, so that they find PULSE_SERVER set. Inside the
        // try, a daemon that does not start ends in the notice below.
        server.emplace();
        std::vector<double> bareFirst, introFirst, bareMemory, introMemory;
        for (int round = 0; round < rounds; ++round) {
            // The two kinds alternate, so a machine whose load drifts affects both alike.
            const Startup bare = startOnce("bare");
            const Startup intro = startOnce("intro");
            bareFirst.push_back(bare.firstFrameSeconds * 1000.0);
            introFirst.push_back(intro.firstFrameSeconds * 1000.0);
            bareMemory.push_back(bare.peakMegabytes);
            introMemory.push_back(intro.peakMegabytes);
        }
        std::printf(
            "(f) first frame on the screen after %.0f ms, a bare window with the same flags and sound "
            "device after %.0f ms: the intro's own startup %+.0f ms (median of %d)\n",
            median(introFirst), median(bareFirst), median(introFirst) - median(bareFirst), rounds);
        std::printf(
            "    peak memory over the first %d frames %.1f MB, the bare window %.1f MB: the intro's own "
            "%+.1f MB\n",
            laterFrames + 1, median(introMemory), median(bareMemory),
            median(introMemory) - median(bareMemory));
    } catch (const std::exception& failure) {
        std::printf("(f) startup: not measured (%s)\n", failure.what());
    }
}
