#pragma once

#include "capture/ChildProcess.h"

#include <cstddef>
#include <string>
#include <vector>

// A running ffmpeg that reads from a pipe on its standard input. Dropping it
// without finish() kills it: its output is then worthless.
class FfmpegProcess {
public:
    // Throws std::runtime_error when ffmpeg cannot be started. Its messages
    // go to `errorDescriptor`.
    explicit FfmpegProcess(const std::vector<std::string>& arguments, int errorDescriptor = 2);

    // False when ffmpeg no longer reads its input.
    bool write(const void* bytes, std::size_t size);

    // Closes the input and waits; true when ffmpeg succeeded. `status`
    // describes how it ended, "interrupted" when an interruption came first.
    bool finish(std::string& status);

private:
    ChildProcess process_;
};
