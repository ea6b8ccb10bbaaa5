#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Reads a finished video with ffprobe, counting its packets without decoding
// them. Returns why it is not a whole video of `frames` frames with sound, or
// nothing when it is; "interrupted" when an interruption came first.
// Throws std::runtime_error when ffprobe cannot be run.
std::optional<std::string> findVideoFault(const std::filesystem::path& video, int frames);
