#pragma once

#include "capture/CaptureTarget.h"
#include "capture/FrameWriter.h"
#include "capture/PixelReadback.h"
#include "driver/Intro.h"

#include <string>
#include <vector>

// Seconds the drawing thread spent on each part of the frames so far.
struct CaptureTimes {
    double drawing = 0.0;   // the scene's CPU work and draw calls
    double readback = 0.0;  // starting the copy, taking the one before; a software
                            // renderer finishes drawing the frame here
    double waiting = 0.0;   // for the writer to give a buffer back
};

// The capture's frames, drawn off screen and written to a pipe while the
// next ones are drawn: frame n is read back while frame n + 1 is drawn,
// and written while the ones after it are.
class CapturePipeline {
public:
    enum class Result { Queued, ShowEnded, WriterStopped };

    // Frames of `width` x `height`, the window's size.
    CapturePipeline(Intro& intro, int width, int height, int pipe);

    // Draws the frame at `row` without writing it: what the first frame
    // needs before it, since the lighting uses the eye of the frame before.
    bool drawUnwritten(double row);

    // Draws the frame at `row` and queues it. WriterStopped also when an
    // interruption (Interruption.h) came while waiting for the writer.
    Result add(double row);

    // Writes out the frames still held; false as add() would say WriterStopped.
    bool finish();

    // Why the writer stopped, empty while it runs.
    std::string writerFailure() const { return writer_.failure(); }
    double secondsWriting() const { return writer_.secondsWriting(); }
    const CaptureTimes& times() const { return times_; }

private:
    void queue(long frame);

    Intro& intro_;
    CaptureTarget target_;
    PixelReadback readback_;
    FrameWriter writer_;         // after the buffers it reads, so that it stops before they go
    std::vector<long> frameIn_;  // the frame each buffer holds, -1 for none
    long frames_ = 0;
    CaptureTimes times_;
};
