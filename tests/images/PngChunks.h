#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The chunk layout of a PNG file, read straight from its bytes, so the test
// sees what the file says rather than what a decoder makes of it.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
};

struct PngChunks {
    bool signatureOk = false;
    std::vector<std::string> types;  // in file order
    PngHeader header;                // from the IHDR chunk
    std::size_t endOfIend = 0;       // offset just past the IEND chunk, 0 if none
};

std::vector<unsigned char> readFile(const std::string& path);
PngChunks readPngChunks(const std::vector<unsigned char>& bytes);
