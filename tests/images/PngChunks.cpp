/*
 * Loads a file whole and lists its PNG chunks in order, without decoding pixels or checking CRCs.
 * The walk starts after the 8-byte signature and stops at IEND or at the first chunk that doesn't
 * fit.
 */
#include "PngChunks.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

std::uint32_t bigEndian(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
           std::uint32_t(bytes[at + 2]) << 8 | std::uint32_t(bytes[at + 3]);
}

}  // namespace

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that can't be opened gives an empty vector, which readPngChunks reports as a bad
    // signature.
    return {std::istreambuf_iterator<char>(file), {}};
}

PngChunks readPngChunks(const std::vector<unsigned char>& bytes)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngChunks png;
    png.signatureOk = bytes.size() >= 8 && std::equal(signature, signature + 8, bytes.begin());
    if (!png.signatureOk) return png;
    // Each chunk: length, type, data, CRC.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        // A cut-off chunk is not listed, and endOfIend stays 0.
        if (at + 12 + length > bytes.size()) break;
        png.types.push_back(type);
        if (type == "IHDR" && length == 13) {
            png.header.width = bigEndian(bytes, at + 8);
            png.header.height = bigEndian(bytes, at + 12);
            png.header.bitDepth = bytes[at + 16];
            png.header.colourType = bytes[at + 17];
            png.header.interlace = bytes[at + 20];
        }
        // Twelve bytes frame the data, so a 13-byte IHDR at 8 leads to offset 33.
        at += 12 + length;
        if (type == "IEND") {
            png.endOfIend = at;
            break;
        }
    }
    return png;
}
