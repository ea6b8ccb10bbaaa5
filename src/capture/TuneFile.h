#pragma once

#include "capture/MemoryFile.h"

// The compiled-in tune, for ffmpeg to read.
class TuneFile : public MemoryFile {
public:
    TuneFile(const unsigned char* bytes, std::size_t size) : MemoryFile("orvalle34-tune", bytes, size) {}
};
