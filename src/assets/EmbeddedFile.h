#pragma once

#include <cstddef>
#include <cstdint>

// One file the asset store serves by name.
struct EmbeddedFile {
    const char* name;
    const unsigned char* bytes;
    const std::uint32_t* size;  // points at the byte count stored with the file
};

// The name table, defined by the asset data the executable is linked with.
extern const EmbeddedFile embedded_files[];
extern const std::size_t embedded_file_count;

// The tune, handed to the music loader straight from memory.
extern "C" const unsigned char embedded_music[];
extern "C" const std::uint32_t embedded_music_len;
