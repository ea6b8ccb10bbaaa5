#pragma once

#include "facts/Timeline.h"

#include <cstdint>
#include <span>
#include <string>

namespace orv::audio {

struct OggVorbisSettings {
    int sampleRate = musicSampleRate;
    long nominalBitrate = 192000;
    // Fixed so that the same samples give the same bytes on every build.
    std::uint32_t serialNumber = 0x4f525630;
    // The one comment field the file carries.
    std::string encoder = "orvalle34 tools";
};

// Encodes a stereo signal (samples in -1..1) as Ogg Vorbis and writes it to
// path. The file holds exactly left.size() sample frames. Throws
// std::runtime_error when the encoder or the file refuses.
void writeOggVorbis(const std::string& path, std::span<const float> left, std::span<const float> right,
                    const OggVorbisSettings& settings = {});

}  // namespace orv::audio
