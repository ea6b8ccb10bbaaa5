#pragma once

#include <cstdint>
#include <vector>

// Copies of the framebuffer bound for reading, taken without waiting for
// the drawing to finish: each goes into a pixel buffer of its own and is
// mapped only when asked for, typically a frame later.
class PixelReadback {
public:
    PixelReadback(int width, int height, int buffers);
    PixelReadback(const PixelReadback&) = delete;
    PixelReadback& operator=(const PixelReadback&) = delete;
    ~PixelReadback();

    int buffers() const { return static_cast<int>(buffers_.size()); }

    // Starts copying into `buffer`, which must not be mapped.
    void start(int buffer);

    // The copy in `buffer`, RGBA, bottom row first, once it has arrived;
    // valid, from any thread, until unmap().
    const std::uint8_t* map(int buffer);
    void unmap(int buffer);

private:
    int width_;
    int height_;
    std::vector<unsigned int> buffers_;
    std::vector<bool> mapped_;
};
