#pragma once

#include <raylib.h>

// Where the capture draws instead of the window: a framebuffer with the
// window's 4x multisampling, so that every pixel comes out as the intro and
// the frame tool draw it, resolved into a plain one for reading back.
// Nothing is presented. Needs the window's GL context.
class CaptureTarget {
public:
    CaptureTarget(int width, int height);
    CaptureTarget(const CaptureTarget&) = delete;
    CaptureTarget& operator=(const CaptureTarget&) = delete;
    ~CaptureTarget();

    // raylib draws into the target until end().
    void begin();
    void end();

    // Averages the samples into the plain framebuffer and leaves that bound
    // for reading.
    void resolve();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    int width_;
    int height_;
    unsigned int multisampled_ = 0;
    unsigned int colour_ = 0;
    unsigned int depth_ = 0;
    unsigned int resolved_ = 0;
    unsigned int resolvedColour_ = 0;
};
