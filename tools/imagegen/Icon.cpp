/*
 * Draws a ringed planet once at full size, averages it down to the smaller sizes and packs all of
 * them as PNGs into one .ico file. Directory entries and picture data grow side by side in two
 * strings, so each entry can note where its PNG will start. The strings are joined only when the
 * file is written.
 */
#include "Pictures.h"
#include "Planet.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr int masterSize = 256;
constexpr int iconSizes[] = {256, 48, 32, 16};

Canvas drawMaster()
{
    Canvas icon(masterSize, masterSize, colourOf(band::ink));
    drawRingedPlanet(icon, 128, 134, 62);
    return icon;
}

// Each pixel of the smaller picture averages the master's pixels whose
// centres fall into it.
Canvas shrink(const Canvas& master, int size)
{
    Canvas small(size, size, grey(0));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division makes neighbouring ranges meet without gap or overlap. From 256 to
            // 48, the first three columns take master columns 0-4, 5-9 and 10-15.
            const int x0 = x * master.width() / size, x1 = (x + 1) * master.width() / size;
            const int y0 = y * master.height() / size, y1 = (y + 1) * master.height() / size;
            unsigned sum[3] = {0, 0, 0};
            for (int j = y0; j < y1; ++j)
                for (int i = x0; i < x1; ++i) {
                    const Colour c = master.at(i, j);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                }
            // Adding n / 2 before dividing rounds to the nearest level. The size must not exceed
            // the master's, or a range could be empty and n zero.
            const unsigned n = unsigned((x1 - x0) * (y1 - y0));
            small.blend(x, y,
                        {std::uint8_t((sum[0] + n / 2) / n), std::uint8_t((sum[1] + n / 2) / n),
                         std::uint8_t((sum[2] + n / 2) / n)},
                        1.0f);
        }
    return small;
}

// Icon files store numbers with the low byte first, whatever the machine's own order: 0x1234
// becomes 34 12.
void put16(std::string& out, unsigned value)
{
    out += char(value & 0xff);
    out += char(value >> 8 & 0xff);
}

// The low half goes first too, so 70000 (0x00011170) becomes 70 11 01 00.
void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

}  // namespace

// An icon file holds a directory of its pictures followed by each one as a
// PNG; a size of 256 is written as 0.
void writeIcon(const std::string& directory)
{
    const Canvas master = drawMaster();
    std::string header, pictures;
    // The file header is a reserved 0, the type 1 for icons and the number of pictures.
    put16(header, 0);
    put16(header, 1);
    put16(header, std::size(iconSizes));
    // Six header bytes and 16 for each entry: with four sizes the first PNG starts at byte 70.
    const std::size_t directoryEnd = 6 + 16 * std::size(iconSizes);
    for (int size : iconSizes) {
        const std::vector<std::uint8_t> png =
            (size == masterSize ? master : shrink(master, size)).opaqueRgbaPng();
        // Width and height take one byte each, so 48 stays 48 while 256 wraps to 0.
        header += char(size % 256);
        header += char(size % 256);
        header += char(0);
        header += char(0);
        // One colour plane and 32 bits a pixel, matching the RGBA pictures.
        put16(header, 1);
        put16(header, 32);
        put32(header, std::uint32_t(png.size()));
        // The offset has to be taken before the PNG is appended, while pictures.size() still marks
        // its start.
        put32(header, std::uint32_t(directoryEnd + pictures.size()));
        pictures.append(png.begin(), png.end());
    }
    const std::string path = directory + "/orvalle34.ico";
    // Binary mode keeps bytes in the PNGs that look like line ends from being translated.
    std::ofstream file(path, std::ios::binary);
    file << header << pictures;
    // The stream remembers earlier failures, so this one test covers opening, writing and
    // flushing.
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
}
