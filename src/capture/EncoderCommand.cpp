#include "capture/EncoderCommand.h"

#include "capture/CaptureSpan.h"

#include <cstdio>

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

}  // namespace

std::vector<std::string> encoderCommand(const EncoderJob& job)
{
    // Box-filtered scaling keeps polygon edges and text free of ringing; the
    // picture is tagged as the HD colour standard that players assume.
    const std::string videoFilter = "scale=" + std::to_string(job.videoSize.width) + ":" +
                                    std::to_string(job.videoSize.height) +
                                    ":flags=area:out_color_matrix=bt709:out_range=tv,format=yuv420p";
    // The tune is decoded from its start and cut by sample: seeking into an
    // Ogg stream can land some milliseconds off.
    const std::string audioFilter = "atrim=start=" + seconds(job.audioStart) +
                                    ":duration=" + seconds(job.audioLength) + ",asetpts=PTS-STARTPTS";
    std::vector<std::string> command{"ffmpeg",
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
                                     "pipe:0",
                                     "-i",
                                     job.tunePath,
                                     "-map",
                                     "0:v:0",
                                     "-map",
                                     "1:a:0",
                                     "-vf",
                                     videoFilter,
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
    const std::vector<std::string> codecs =
        job.container == Container::WebM
            ? std::vector<std::string>{"-c:v",    "libvpx-vp9", "-crf",      "30",   "-b:v",      "0",
                                       "-row-mt", "1",          "-deadline", "good", "-cpu-used", "4",
                                       "-c:a",    "libopus",    "-b:a",      "160k", "-f",        "webm"}
            : std::vector<std::string>{"-c:v", "libx264", "-preset", "medium",    "-crf",       "18", "-c:a",
                                       "aac",  "-b:a",    "192k",    "-movflags", "+faststart", "-f", "mp4"};
    command.insert(command.end(), codecs.begin(), codecs.end());
    command.push_back(job.outputPath);
    return command;
}
