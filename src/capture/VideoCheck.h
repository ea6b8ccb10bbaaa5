#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Reads a finished video with ffprobe as a player would need it: one video
// stream with every frame written, one audio stream lasting as long, a read
// without any error, and for WebM the index that seeking uses (MP4 cannot be
// read without its own). Returns why it is not a whole video of `frames`
// frames with sound, or nothing when it is; "interrupted" when an
// interruption came first. Throws std::runtime_error when ffprobe cannot be
// run.
std::optional<std::string> findVideoFault(const std::filesystem::path& video, int frames);

// Whether a Matroska or WebM file holds an index (Cues) among its top-level
// parts; false also when it cannot be walked to its end.
bool webmHasIndex(const std::filesystem::path& video);
