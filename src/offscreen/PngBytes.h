#pragma once

#include <raylib.h>

#include <string>

// The image encoded as a PNG file, for writing whole. Throws
// std::runtime_error when it cannot be encoded.
std::string pngBytes(const Image& image);
