#include "capture/EncoderCommand.h"

#include "capture/CaptureSpan.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

std::string seconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

std::string size(const FrameSize& frame)
{
    return std::to_string(frame.width) + "x" + std::to_string(frame.height);
}

// Raw frames on standard input.
std::vector<std::string> rawInput(const EncoderJob& job)
{
    return {"ffmpeg",
            "-hide_banner",
            "-loglevel",
            "error",
            "-y",
            "-f",
            "rawvideo",
            "-pix_fmt",
            "rgba",
            "-video_size",
            size(job.frameSize),
            "-framerate",
            std::to_string(framesPerSecond),
            "-i",
            "pipe:0"};
}

std::string videoFilter(const EncoderJob& job)
{
    // Box-filtered scaling keeps polygon edges and text free of ringing; the
    // picture is tagged as the HD colour standard that players assume.
    return "scale=" + std::to_string(job.videoSize.width) + ":" + std::to_string(job.videoSize.height) +
           ":flags=area:out_color_matrix=bt709:out_range=tv,format=yuv420p";
}

}  // namespace

std::vector<std::string> encoderCommand(const EncoderJob& job)
{
    // The tune is decoded from its start and cut by sample: seeking into an
    // Ogg stream can land some milliseconds off.
    const std::string audioFilter = "atrim=start=" + seconds(job.audioStart) +
                                    ":duration=" + seconds(job.audioLength) + ",asetpts=PTS-STARTPTS";
    std::vector<std::string> command = rawInput(job);
    const std::vector<std::string> rest{"-i",
                                        job.tunePath,
                                        "-map",
                                        "0:v:0",
                                        "-map",
                                        "1:a:0",
                                        "-vf",
                                        videoFilter(job),
                                        "-af",
                                        audioFilter,
                                        "-colorspace",
                                        "bt709",
                                        "-color_primaries",
                                        "bt709",
                                        "-color_trc",
                                        "bt709",
                                        "-color_range",
                                        "tv"};
    command.insert(command.end(), rest.begin(), rest.end());
    // x264's "veryfast" was measured against lossless frames of the busiest
    // span: it keeps "medium"'s quality (SSIM 0.001 lower) and file size for
    // two thirds of its processor time; the faster presets make files two
    // to four times as large. The renderer keeps half the cores: a software
    // renderer needs them, and x264 spends a quarter less processor time on
    // one thread than on three, for the same file.
    const std::string encoderThreads = std::to_string(std::max(1u, std::thread::hardware_concurrency() / 2));
    const std::vector<std::string> codecs =
        job.container == Container::WebM
            ? std::vector<std::string>{"-c:v",    "libvpx-vp9", "-crf",      "30",   "-b:v",      "0",
                                       "-row-mt", "1",          "-deadline", "good", "-cpu-used", "4",
                                       "-c:a",    "libopus",    "-b:a",      "160k", "-f",        "webm"}
            : std::vector<std::string>{"-c:v",      "libx264",      "-preset", "veryfast", "-crf", "18",
                                       "-threads",  encoderThreads, "-c:a",    "aac",      "-b:a", "192k",
                                       "-movflags", "+faststart",   "-f",      "mp4"};
    command.insert(command.end(), codecs.begin(), codecs.end());
    command.push_back(job.outputPath);
    return command;
}

std::vector<std::string> conversionCommand(const EncoderJob& job)
{
    std::vector<std::string> command = rawInput(job);
    const std::vector<std::string> rest{"-vf", videoFilter(job), "-f", "null", "-"};
    command.insert(command.end(), rest.begin(), rest.end());
    return command;
}
