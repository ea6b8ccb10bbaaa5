#include "capture/EncoderCommand.h"

#include "capture/CaptureSpan.h"
#include "facts/Timeline.h"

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
    // Box-filtered scaling keeps polygon edges and text free of ringing when
    // it shrinks; growing, a box filter would only repeat pixels, and Lanczos
    // keeps edges sharp. The picture is tagged as the HD colour standard that
    // players assume.
    const bool grows = job.videoSize.width > job.frameSize.width;
    return "scale=" + std::to_string(job.videoSize.width) + ":" + std::to_string(job.videoSize.height) +
           (grows ? ":flags=lanczos" : ":flags=area") + ":out_color_matrix=bt709:out_range=tv,format=yuv420p";
}

// The largest video site's advice for 60 frames a second, by height.
std::string uploadBitRate(const FrameSize& video)
{
    if (video.height >= 2160) return "53M";
    if (video.height >= 1080) return "12M";
    return "7500k";
}

std::vector<std::string> archiveCodecs(const EncoderJob& job, const std::string& encoderThreads)
{
    if (job.container == Container::WebM)
        return {"-c:v", "libvpx-vp9", "-crf", "30",   "-b:v",    "0",    "-row-mt", "1",  "-deadline",
                "good", "-cpu-used",  "4",    "-c:a", "libopus", "-b:a", "160k",    "-f", "webm"};
    return {"-c:v", "libx264", "-preset", "veryfast", "-crf",      "18",         "-threads", encoderThreads,
            "-c:a", "aac",     "-b:a",    "192k",     "-movflags", "+faststart", "-f",       "mp4"};
}

// H.264 High with a closed group of pictures every half second and two
// B-frames, AAC-LC at 48 kHz, the index before the media.
std::vector<std::string> uploadCodecs(const EncoderJob& job, const std::string& encoderThreads)
{
    const std::string bitRate = uploadBitRate(job.videoSize);
    const std::string groupOfPictures = std::to_string(framesPerSecond / 2);
    return {"-c:v",
            "libx264",
            "-profile:v",
            "high",
            "-preset",
            "veryfast",
            "-b:v",
            bitRate,
            "-maxrate",
            bitRate,
            "-bufsize",
            bitRate,
            "-g",
            groupOfPictures,
            "-keyint_min",
            groupOfPictures,
            "-sc_threshold",
            "0",
            "-flags",
            "+cgop",
            "-bf",
            "2",
            "-threads",
            encoderThreads,
            "-c:a",
            "aac",
            "-profile:a",
            "aac_low",
            "-b:a",
            "384k",
            "-ar",
            std::to_string(musicSampleRate),
            "-movflags",
            "+faststart",
            "-f",
            "mp4"};
}

}  // namespace

std::vector<std::string> encoderCommand(const EncoderJob& job)
{
    // The tune is decoded from its start and cut by sample: seeking into an
    // Ogg stream can land some milliseconds off.
    const std::string audioFilter = "atrim=start=" + seconds(job.audioStart) +
                                    ":duration=" + seconds(job.audioLength) + ",asetpts=PTS-STARTPTS";
    std::vector<std::string> command = rawInput(job);
    command.insert(command.end(), {"-i", job.tunePath});
    if (!job.chaptersPath.empty())
        command.insert(command.end(), {"-f", "ffmetadata", "-i", job.chaptersPath, "-map_chapters", "2"});
    const std::vector<std::string> rest{"-map",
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
        job.upload ? uploadCodecs(job, encoderThreads) : archiveCodecs(job, encoderThreads);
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
