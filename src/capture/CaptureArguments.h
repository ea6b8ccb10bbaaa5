#pragma once

#include "cli/FrameSize.h"

#include <limits>
#include <string>

enum class Container { Mp4, WebM };

struct CaptureArguments {
    std::string out;
    Container container = Container::Mp4;
    FrameSize size;
    double fromRow = 0.0;
    double toRow = std::numeric_limits<double>::infinity();
    // What video sites ask of an upload, in place of the archive's settings.
    bool upload = false;
};

extern const char* const captureUsage;

// Throws std::invalid_argument with a message for the user.
CaptureArguments parseCaptureArguments(int argc, char** argv);
