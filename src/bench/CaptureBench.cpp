/*
 * Times the same run of frames drawn alone and then captured through ffmpeg at two video sizes,
 * and prints the cost of each part per frame. The drawing-only run comes first and serves as the
 * yardstick for both captures. For each size a full capture gives the wall and processor times,
 * and a second ffmpeg run that only converts frames lets the report split ffmpeg's work into
 * conversion and encoding. A capture, conversion or ffmpeg run that fails throws, which ends the
 * report.
 */
#include "bench/CaptureBench.h"
#include "bench/ScratchVideo.h"

#include "assets/EmbeddedFile.h"
#include "capture/CapturePipeline.h"
#include "capture/CaptureSpan.h"
#include "capture/EncoderCommand.h"
#include "capture/FfmpegProcess.h"
#include "capture/TuneFile.h"
#include "facts/Screen.h"

#include <GL/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr FrameSize drawnSize{};
// Row 1560 on: the crowd at the peak of the tune, the costliest frames to draw.
constexpr int firstFrame = 5015;
// Covers frames 5015 to 5164. It is also the divisor that turns the totals into per-frame figures,
// so each measured run must handle this many frames.
constexpr int frameCount = 150;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this process, all its threads (the renderer's too).
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Times {
    double wall = 0.0;
    double processor = 0.0;
};

Times drawingOnly(Intro& intro)
{
    CaptureTarget target;
    const double processor = processorSeconds();
    const Clock::time_point start = Clock::now();
    for (int frame = firstFrame; frame < firstFrame + frameCount; ++frame) {
        target.draw(intro, rowOfFrame(frame));
        // Waits until the frame is fully rendered. Without it the loop could time little more than
        // the queueing of GL commands.
        glFinish();
    }
    return {secondsSince(start), processorSeconds() - processor};
}

EncoderJob benchJob(const FrameSize& videoSize, const std::string& tunePath, const std::string& outputPath)
{
    EncoderJob job;
    job.frameSize = drawnSize;
    job.videoSize = videoSize;
    job.tunePath = tunePath;
    // The audio starts at the first captured frame and lasts as long as the captured frames, so
    // sound and picture cover the same stretch of the tune.
    job.audioStart = secondsOfFrame(firstFrame);
    job.audioLength = secondsOfFrame(frameCount);
    job.outputPath = outputPath;
    return job;
}

struct CaptureRun {
    double seconds = 0.0;
    double processor = 0.0;  // this process's, ffmpeg's apart
    CaptureTimes times;
    double writing = 0.0;
    double ffmpegCpu = 0.0;
};

CaptureRun captureSeconds(Intro& intro, const EncoderJob& job)
{
    CaptureRun run;
    // Constructed before the clocks are read, so the time its constructor takes is not counted.
    FfmpegProcess ffmpeg(encoderCommand(job));
    const double processor = processorSeconds();
    const Clock::time_point start = Clock::now();
    {
        CapturePipeline pipeline(intro, drawnSize.width, drawnSize.height, ffmpeg.input());
        pipeline.drawUnwritten(rowOfFrame(firstFrame - 1));
        for (int frame = firstFrame; frame < firstFrame + frameCount; ++frame)
            if (pipeline.add(rowOfFrame(frame)) != CapturePipeline::Result::Queued)
                throw std::runtime_error("the capture stopped: " + pipeline.writerFailure());
        // The pipeline is finished before its times are read, and they are copied out before the
        // scope destroys it. Only after that is ffmpeg itself finished.
        if (!pipeline.finish()) throw std::runtime_error("the capture stopped: " + pipeline.writerFailure());
        run.times = pipeline.times();
        run.writing = pipeline.secondsWriting();
    }
    std::string status;
    if (!ffmpeg.finish(status)) throw std::runtime_error(status);
    // Read after ffmpeg has finished, so the wall time includes the encoding still left once the
    // last frame was handed over.
    run.seconds = secondsSince(start);
    run.processor = processorSeconds() - processor;
    run.ffmpegCpu = ffmpeg.cpuSeconds();
    return run;
}

// ffmpeg's processor time for converting and scaling the frames alone. One
// frame, sent again and again, costs as much as any other.
double conversionCpuSeconds(Intro& intro, const EncoderJob& job)
{
    // Four bytes a pixel, matching GL_RGBA with GL_UNSIGNED_BYTE. The buffer is declared outside
    // the writer's scope, so it outlives the writer that is given its address.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(drawnSize.width) * drawnSize.height * 4);
    {
        CaptureTarget target;
        target.draw(intro, rowOfFrame(firstFrame));
        glReadPixels(0, 0, drawnSize.width, drawnSize.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    FfmpegProcess ffmpeg(conversionCommand(job));
    {
        FrameWriter writer(ffmpeg.input(), drawnSize.width, drawnSize.height);
        for (int frame = 0; frame < frameCount; ++frame) writer.write(pixels.data());
        // Drained before the writer goes out of scope and ffmpeg is finished, so a failed write is
        // reported with the writer's own message.
        if (!writer.drain()) throw std::runtime_error("the conversion stopped: " + writer.failure());
    }
    std::string status;
    if (!ffmpeg.finish(status)) throw std::runtime_error(status);
    return ffmpeg.cpuSeconds();
}

// Takes the total for the whole run, not for one frame: 3.0 s over 150 frames prints as 20.0 ms.
void line(const char* what, double seconds)
{
    std::printf("    %-38s %8.1f ms\n", what, seconds * 1000.0 / frameCount);
}

}  // namespace

void reportCapture(Intro& intro)
{
    // Stays alive through both sizes, because each job refers to the tune by its path.
    const TuneFile tune(embedded_music, embedded_music_len);
    const ScratchVideo scratch;
    const std::string output = scratch.path().string();
    const Times drawing = drawingOnly(intro);
    // hardware_concurrency may return 0 when the number is unknown; the floor of 1 keeps the
    // division by cores below valid.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("(d) capture of frames %d to %d, drawn at %dx%d\n", firstFrame, firstFrame + frameCount - 1,
                drawnSize.width, drawnSize.height);
    // Processor time over wall time is the average number of busy cores: 3 s of processor time in
    // 2 s of wall time shows as 1.50.
    std::printf("    %-38s %8.1f ms   %5.2f frames/s, processor %.1f ms (%.2f of %u cores)\n",
                "drawing alone", drawing.wall * 1000.0 / frameCount, frameCount / drawing.wall,
                drawing.processor * 1000.0 / frameCount, drawing.processor / drawing.wall, cores);
    for (const FrameSize videoSize : {drawnSize, FrameSize{1280, 720}}) {
        const EncoderJob job = benchJob(videoSize, tune.path(), output);
        const CaptureRun run = captureSeconds(intro, job);
        std::filesystem::remove(output);
        const double conversion = conversionCpuSeconds(intro, job);
        std::printf("  video %dx%d: %5.2f frames/s captured, %.2f of drawing alone\n", videoSize.width,
                    videoSize.height, frameCount / run.seconds, drawing.wall / run.seconds);
        std::printf("   a captured frame, on the drawing thread:\n");
        line("drawing", run.times.drawing);
        line("readback, rendering's end included", run.times.readback);
        line("waiting for the encoder", run.times.waiting);
        std::printf("   beside it, processor time:\n");
        line("writing into ffmpeg's pipe", run.writing);
        line("conversion and scaling (ffmpeg)", conversion);
        // Found by subtraction, so it is an estimate: 6 s for all of ffmpeg less 2 s for the
        // conversion run leaves 4 s, and any variation between the two runs lands here.
        line("encoding (the rest of ffmpeg)", run.ffmpegCpu - conversion);
        line("wall time a frame", run.seconds);
        // Every processor second must be served by the cores: the fastest
        // the capture could go with this much work, against drawing alone.
        const double processor = run.processor + run.ffmpegCpu;
        line("processor time a frame, all of it", processor);
        // With 1.5 s of drawing, 12 s of processor work and 4 cores, the work needs at least 12 /
        // 4 = 3 s, giving 0.50. The inner maximum keeps the result from passing 1.00 when the
        // cores have time to spare.
        std::printf("    %-38s %8.2f\n", "the most these cores allow",
                    drawing.wall / std::max(drawing.wall, processor / cores));
    }
}
