// Records the intro as a video file with its tune, off screen at 60 frames a
// second: every frame is drawn exactly as the intro shows it at that moment,
// however long it takes to draw.
//   orvalle34-capture --out FILE.mp4|FILE.webm [--size 1920x1080|1280x720] [--from ROW] [--to ROW]
#include "assets/EmbeddedFile.h"
#include "capture/CaptureArguments.h"
#include "capture/CaptureSpan.h"
#include "capture/ChildMessages.h"
#include "capture/EncoderCommand.h"
#include "capture/FfmpegProcess.h"
#include "capture/Interruption.h"
#include "capture/PartialFile.h"
#include "capture/ProgressBar.h"
#include "capture/ShowLength.h"
#include "capture/TuneFile.h"
#include "capture/VideoCheck.h"
#include "offscreen/FrameGrabber.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace {

constexpr FrameSize screenSize{1920, 1080};

// A failure the user is told about in one line.
struct CaptureFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Draws the span's frames in order, each straight into ffmpeg.
void renderFrames(FrameGrabber& grabber, const FrameSpan& span, FfmpegProcess& ffmpeg, ProgressBar& progress)
{
    // The lighting uses the eye position of the frame before.
    if (span.first > 0 && grabber.draw(rowOfFrame(span.first - 1))) EndDrawing();

    for (int frame = span.first; frame <= span.last; ++frame) {
        if (interrupted()) throw CaptureFailure("interrupted");
        if (!grabber.draw(rowOfFrame(frame)))
            throw CaptureFailure("the show ended before frame " + std::to_string(frame));
        Image image = grabber.read();
        const bool expected = image.width == screenSize.width && image.height == screenSize.height;
        const bool taken =
            expected && ffmpeg.write(image.data, static_cast<std::size_t>(image.width) * image.height * 4);
        UnloadImage(image);
        if (!expected) throw CaptureFailure("the off-screen window is not 1920x1080");
        if (!taken) {
            if (interrupted()) throw CaptureFailure("interrupted");
            std::string status;
            ffmpeg.finish(status);
            throw CaptureFailure("ffmpeg stopped taking frames (" + status + ")");
        }
        progress.update(frame - span.first + 1);
    }
}

int capture(const CaptureArguments& arguments)
{
    const std::optional<FrameSpan> span =
        framesBetween(arguments.fromRow, arguments.toRow, lastFrameOfShow());
    if (!span) throw CaptureFailure("no frame of the show lies between those rows");

    const std::filesystem::path directory = std::filesystem::absolute(arguments.out).parent_path();
    if (!std::filesystem::is_directory(directory))
        throw CaptureFailure("no such directory: " + directory.string());

    for (const std::filesystem::path& abandoned : PartialFile::removeAbandoned(arguments.out))
        std::cerr << "orvalle34-capture: removed " << abandoned.string()
                  << ", left by a capture that no longer runs\n";

    const TuneFile tune(embedded_music, embedded_music_len);
    PartialFile output(arguments.out);
    EncoderJob job;
    job.container = arguments.container;
    job.frameSize = screenSize;
    job.videoSize = arguments.size;
    job.tunePath = tune.path();
    job.audioStart = secondsOfFrame(span->first);
    job.audioLength = secondsOfFrame(span->count());
    job.outputPath = output.path().string();
    // ffmpeg is run quiet: anything it says is an error, whatever its status.
    ChildMessages ffmpegMessages;
    FfmpegProcess ffmpeg(encoderCommand(job), ffmpegMessages.descriptor());

    SetTraceLogLevel(LOG_WARNING);  // the window's start-up notes would bury the progress bar
    FrameGrabber grabber;
    ProgressBar progress(span->count());
    renderFrames(grabber, *span, ffmpeg, progress);
    progress.finish(span->count());

    std::string status;
    if (!ffmpeg.finish(status)) throw CaptureFailure(status);
    if (const std::string said = ffmpegMessages.take(); !said.empty())
        throw CaptureFailure("ffmpeg reported an error and " + status + ": " + said);
    // ffmpeg can report success after failing to write the end of the file.
    if (const std::optional<std::string> fault = findVideoFault(output.path(), span->count()))
        throw CaptureFailure(*fault);
    output.commit();
    std::printf("wrote %s: %d frames, %.2f s, %.1f MB\n", arguments.out.c_str(), span->count(),
                secondsOfFrame(span->count()),
                static_cast<double>(std::filesystem::file_size(arguments.out)) / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    CaptureArguments arguments;
    try {
        arguments = parseCaptureArguments(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::cerr << "orvalle34-capture: " << error.what() << '\n' << captureUsage;
        return 2;
    }
    catchInterruptions();
    try {
        return capture(arguments);
    } catch (const std::exception& failure) {  // the intro's startup failures too
        std::cerr << "orvalle34-capture: " << failure.what() << '\n';
    }
    std::error_code unknown;
    std::cerr << "orvalle34-capture: nothing was written to " << arguments.out
              << (std::filesystem::exists(arguments.out, unknown) ? "; the file already there is kept\n"
                                                                  : "\n");
    return interrupted() ? 128 + interruptingSignal() : 1;
}
