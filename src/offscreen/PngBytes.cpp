/*
 * Encodes the image in memory and copies the bytes into a string, while a unique_ptr frees
 * raylib's buffer on every way out.
 */
#include "offscreen/PngBytes.h"

#include <memory>
#include <stdexcept>

std::string pngBytes(const Image& image)
{
    int size = 0;
    const std::unique_ptr<unsigned char, decltype(&MemFree)> data(ExportImageToMemory(image, ".png", &size),
                                                                  &MemFree);
    if (!data || size <= 0) throw std::runtime_error("could not encode a PNG");
    return std::string(reinterpret_cast<const char*>(data.get()), static_cast<std::size_t>(size));
}
