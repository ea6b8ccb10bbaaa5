#pragma once

#include "capture/CaptureArguments.h"

#include <string>
#include <vector>

struct EncoderJob {
    Container container = Container::Mp4;
    FrameSize frameSize;  // raw RGBA frames as they arrive on standard input
    FrameSize videoSize;  // as written to the file
    std::string tunePath;
    double audioStart = 0.0;   // seconds into the tune
    double audioLength = 0.0;  // seconds
    std::string chaptersPath;  // ffmpeg metadata with the chapters; none when empty
    bool upload = false;       // the settings video sites ask for, MP4 only
    std::string outputPath;
};

// The ffmpeg command line, program name first.
std::vector<std::string> encoderCommand(const EncoderJob& job);

// ffmpeg taking the same frames and converting them as encoderCommand does,
// writing nothing: what the conversion alone costs.
std::vector<std::string> conversionCommand(const EncoderJob& job);
