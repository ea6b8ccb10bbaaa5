#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// A running ffmpeg that reads from a pipe on its standard input. Dropping it
// without finish() kills it: its output is then worthless.
class FfmpegProcess {
public:
    // Throws std::runtime_error when ffmpeg cannot be started.
    explicit FfmpegProcess(const std::vector<std::string>& arguments);
    FfmpegProcess(const FfmpegProcess&) = delete;
    FfmpegProcess& operator=(const FfmpegProcess&) = delete;
    ~FfmpegProcess();

    // False when ffmpeg no longer reads its input.
    bool write(const void* bytes, std::size_t size);

    // Closes the input and waits; true when ffmpeg succeeded. `status`
    // describes how it ended.
    bool finish(std::string& status);

private:
    void closeInput();

    pid_t pid_ = -1;
    int input_ = -1;
};
