// Records the intro as a video file with its tune, off screen at 60 frames a
// second: every frame is drawn exactly as the intro shows it at that moment,
// however long it takes to draw.
//   orvalle34-capture --out FILE.mp4|FILE.webm [--size 1920x1080|1280x720|3840x2160] [--from ROW] [--to ROW]
#include "cli/ToolOptions.h"
#include "assets/EmbeddedFile.h"
#include "capture/CaptureArguments.h"
#include "capture/CapturePipeline.h"
#include "facts/Screen.h"
#include "capture/CaptureSpan.h"
#include "capture/Chapters.h"
#include "capture/MemoryFile.h"
#include "capture/SungLines.h"
#include "capture/ChildMessages.h"
#include "capture/EncoderCommand.h"
#include "capture/FfmpegProcess.h"
#include "capture/Interruption.h"
#include "output/OutputCheck.h"
#include "capture/OutputLock.h"
#include "output/PartialFile.h"
#include "output/WholeFile.h"
#include "process/SpawnProgram.h"
#include "capture/ProgressBar.h"
#include "capture/ShowLength.h"
#include "capture/TuneFile.h"
#include "capture/VideoCheck.h"
#include "driver/Intro.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/TrackTable.h"
#include "Score.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <iostream>
#include <stdexcept>

namespace {

constexpr FrameSize screenSize{};

#ifndef ORV_SCORE_DIR
#define ORV_SCORE_DIR "data/score"
#endif

// A failure the user is told about in one line.
struct CaptureFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Draws the span's frames in order into ffmpeg; false when ffmpeg stopped
// taking them or an interruption came while waiting for it.
bool renderFrames(Intro& intro, const FrameSpan& span, FfmpegProcess& ffmpeg, ProgressBar& progress)
{
    CapturePipeline pipeline(intro, screenSize.width, screenSize.height, ffmpeg.input());
    // The lighting uses the eye position of the frame before.
    if (span.first > 0) pipeline.drawUnwritten(rowOfFrame(span.first - 1));

    for (int frame = span.first; frame <= span.last; ++frame) {
        if (interrupted()) throw CaptureFailure("interrupted");
        switch (pipeline.add(rowOfFrame(frame))) {
        case CapturePipeline::Result::Queued: break;
        case CapturePipeline::Result::ShowEnded:
            throw CaptureFailure("the show ended before frame " + std::to_string(frame));
        case CapturePipeline::Result::WriterStopped: return false;
        }
        progress.update(frame - span.first + 1);
    }
    return pipeline.finish();
}

// The tune's sections as its score marks them, in order.
std::vector<Section> showSections()
{
    std::vector<Section> sections;
    for (const synth::Marker& marker : synth::readScore(ORV_SCORE_DIR).markers) {
        std::string title = marker.label;
        if (!title.empty()) title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
        sections.push_back({marker.row, title});
    }
    return sections;
}

// The video and its sung lines beside it, which appear when it does: an
// .mp4 and a .webm of one name share these.
std::vector<std::filesystem::path> filesWritten(const std::filesystem::path& video)
{
    return {video, std::filesystem::path(video).replace_extension(".srt"),
            std::filesystem::path(video).replace_extension(".vtt")};
}

// A symlink is written through, so two names of one file are one name,
// whether the file is there yet or not.
std::filesystem::path resolvedOutput(std::filesystem::path out)
{
    std::error_code error;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(out, error); ++hops) {
        const std::filesystem::path target = std::filesystem::read_symlink(out, error);
        if (error) break;
        out = target.is_absolute() ? target : out.parent_path() / target;
    }
    return out;
}

int capture(const CaptureArguments& arguments)
{
    const std::optional<FrameSpan> span =
        framesBetween(arguments.fromRow, arguments.toRow, lastFrameOfShow());
    if (!span) throw CaptureFailure("no frame of the show lies between those rows");

    // Everything that would fail after the last frame fails before the first.
    const std::filesystem::path out = resolvedOutput(arguments.out);
    const std::vector<std::filesystem::path> files = filesWritten(out);
    for (const std::filesystem::path& file : files) checkOutputFile(file);
    for (const char* program : {"ffmpeg", "ffprobe"}) requireProgram(program);
    std::vector<std::unique_ptr<OutputLock>> claims;
    for (const std::filesystem::path& file : files) claims.push_back(std::make_unique<OutputLock>(file));
    for (const std::filesystem::path& file : files)
        for (const std::filesystem::path& abandoned : PartialFile::removeAbandoned(file))
            std::cerr << "orvalle34-capture: removed " << abandoned.string()
                      << ", left by a capture that no longer runs\n";

    const DecodedTracks tracks(read_track_table(embedded_track_table_len));
    const std::vector<SungLine> sung =
        sungLines(tracks.named("karaoke:visible"), tracks.named("karaoke:index"), *span);
    WholeFile srt(files[1], srtOf(sung));
    WholeFile vtt(files[2], webVttOf(sung));
    const std::string chapters = ffmetadataOf(chaptersOf(showSections(), *span));
    const MemoryFile chaptersFile("orvalle34-chapters", chapters.data(), chapters.size());

    const TuneFile tune(embedded_music, embedded_music_len);
    PartialFile output(out);
    EncoderJob job;
    job.container = arguments.container;
    job.frameSize = screenSize;
    job.videoSize = arguments.size;
    job.tunePath = tune.path();
    job.audioStart = secondsOfFrame(span->first);
    job.audioLength = secondsOfFrame(span->count());
    job.chaptersPath = chaptersFile.path();
    job.upload = arguments.upload;
    job.outputPath = output.path().string();
    // ffmpeg is run quiet: anything it says is an error, whatever its status.
    ChildMessages ffmpegMessages;
    FfmpegProcess ffmpeg(encoderCommand(job), ffmpegMessages.descriptor());

    SetTraceLogLevel(LOG_WARNING);  // the window's start-up notes would bury the progress bar
    Intro intro(Presentation::Hosted);
    ProgressBar progress(span->count());
    std::string status;
    if (!renderFrames(intro, *span, ffmpeg, progress)) {
        if (interrupted()) throw CaptureFailure("interrupted");
        ffmpeg.finish(status);
        throw CaptureFailure("ffmpeg stopped taking frames (" + status + ")");
    }
    progress.finish(span->count());

    if (!ffmpeg.finish(status)) throw CaptureFailure(status);
    if (const std::string said = ffmpegMessages.take(); !said.empty())
        throw CaptureFailure("ffmpeg reported an error and " + status + ": " + said);
    // ffmpeg can report success after failing to write the end of the file.
    if (const std::optional<std::string> fault = findVideoFault(output.path(), span->count()))
        throw CaptureFailure(*fault);
    srt.commit();
    vtt.commit();
    output.commit();
    std::printf("wrote %s: %d frames, %.2f s, %.1f MB\n", arguments.out.c_str(), span->count(),
                secondsOfFrame(span->count()), static_cast<double>(std::filesystem::file_size(out)) / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto commandLine = readCommandLine(argc, argv, {"orvalle34-capture", captureUsage},
                                             [&] { return parseCaptureArguments(argc, argv); });
    if (const int* status = std::get_if<int>(&commandLine)) return *status;
    const CaptureArguments& arguments = std::get<CaptureArguments>(commandLine);
    catchInterruptions();
    try {
        return capture(arguments);
    } catch (const std::exception& failure) {  // the intro's startup failures too
        std::cerr << "orvalle34-capture: " << failure.what() << '\n';
    }
    std::error_code unknown;
    const bool fileThere = std::filesystem::exists(arguments.out, unknown) &&
                           !std::filesystem::is_directory(arguments.out, unknown);
    std::cerr << "orvalle34-capture: nothing was written to " << arguments.out
              << (fileThere ? "; the file already there is kept\n" : "\n");
    return interrupted() ? 128 + interruptingSignal() : 1;
}
