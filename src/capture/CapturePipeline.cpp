/*
 * Keeps drawing and encoding overlapped by passing frames through a ring of four readback buffers.
 * add() first waits until the writer is done with the buffer its frame needs, then draws, starts
 * the copy and hands the previous frame to the writer. The newest frame therefore stays held back
 * until the next add() or finish(), so finish() has to follow the last add().
 */
#include "capture/CapturePipeline.h"

#include <chrono>
#include <stdexcept>

namespace {

// One buffer being filled, one waiting to be mapped, two for the writer to
// fall behind by while a costly frame is encoded.
constexpr int buffers = 4;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point& start)
{
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - start).count();
    start = now;
    return seconds;
}

}  // namespace

CapturePipeline::CapturePipeline(Intro& intro, int width, int height, int pipe)
    : intro_(intro), readback_(width, height, buffers), writer_(pipe, width, height), frameIn_(buffers, -1)
{
}

bool CapturePipeline::drawUnwritten(double row)
{
    return target_.draw(intro_, row);
}

CapturePipeline::Result CapturePipeline::add(double row)
{
    // Frame 5 takes buffer 1, which frame 1 held: it may be unmapped and refilled only once
    // written(1) is true.
    const int buffer = static_cast<int>(frames_ % buffers);
    Clock::time_point start = Clock::now();
    if (frameIn_[buffer] >= 0) {
        if (!writer_.written(frameIn_[buffer])) return Result::WriterStopped;
        readback_.unmap(buffer);
        frameIn_[buffer] = -1;
    }
    times_.waiting += secondsSince(start);

    // Returning before frames_ and frameIn_ change keeps an undrawn frame out of the count and its
    // buffer free.
    if (!target_.draw(intro_, row)) return Result::ShowEnded;
    times_.drawing += secondsSince(start);

    readback_.start(buffer);
    frameIn_[buffer] = frames_;
    // Mapping the previous frame, not this one, gives each copy a frame's drawing time to
    // complete.
    if (frames_ > 0) queue(frames_ - 1);
    ++frames_;
    times_.readback += secondsSince(start);
    return writer_.failure().empty() ? Result::Queued : Result::WriterStopped;
}

void CapturePipeline::queue(long frame)
{
    const std::uint8_t* pixels = readback_.map(static_cast<int>(frame % buffers));
    if (!pixels) throw std::runtime_error("a frame could not be read back");
    writer_.write(pixels);
}

bool CapturePipeline::finish()
{
    if (frames_ > 0) {
        Clock::time_point start = Clock::now();
        queue(frames_ - 1);
        times_.readback += secondsSince(start);
    }
    Clock::time_point start = Clock::now();
    const bool written = writer_.drain();
    times_.waiting += secondsSince(start);
    return written;
}
