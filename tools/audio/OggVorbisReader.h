#pragma once

#include <string>
#include <vector>

namespace orv::audio {

struct DecodedOgg {
    int sampleRate = 0;
    int channels = 0;
    long nominalBitrate = 0;
    std::vector<std::string> comments;
    std::vector<float> left, right;  // right repeats left for mono files
};

// Decodes a whole Ogg Vorbis file; throws std::runtime_error if it cannot.
DecodedOgg readOggVorbis(const std::string& path);

}  // namespace orv::audio
