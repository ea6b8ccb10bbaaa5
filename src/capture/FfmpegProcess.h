#pragma once

#include "capture/ChildProcess.h"

#include <string>
#include <vector>

// A running ffmpeg that reads from a pipe on its standard input. Dropping it
// without finish() kills it: its output is then worthless.
class FfmpegProcess {
public:
    // Throws std::runtime_error when ffmpeg cannot be started. Its messages
    // go to `errorDescriptor`.
    explicit FfmpegProcess(const std::vector<std::string>& arguments, int errorDescriptor = 2);

    // The write end of ffmpeg's input, until finish().
    int input() const { return process_.pipe(); }

    // Closes the input and waits; true when ffmpeg succeeded. `status`
    // describes how it ended, "interrupted" when an interruption came first.
    bool finish(std::string& status);

    // The processor time ffmpeg used, once it has finished.
    double cpuSeconds() const { return process_.cpuSeconds(); }

private:
    ChildProcess process_;
};
