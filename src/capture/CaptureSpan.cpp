/*
 * Converts frame numbers to seconds and tune rows, and picks the frames whose rows lie in a
 * requested range. The way back from row to frame starts at a rounded estimate and steps until
 * rowOfFrame() agrees, so both directions give the same answer at the edges.
 */
#include "capture/CaptureSpan.h"

#include "facts/Timeline.h"

#include <algorithm>
#include <cmath>

namespace {

// The estimate can be one frame off either way where a row falls on a frame.
int firstFrameFrom(double row)
{
    int frame = std::max(0, static_cast<int>(std::ceil(row * framesPerSecond / rows_per_second)));
    while (frame > 0 && rowOfFrame(frame - 1) >= row) --frame;
    while (rowOfFrame(frame) < row) ++frame;
    return frame;
}

int lastFrameTo(double row)
{
    int frame = static_cast<int>(std::floor(row * framesPerSecond / rows_per_second));
    while (rowOfFrame(frame + 1) <= row) ++frame;
    while (rowOfFrame(frame) > row) --frame;
    return frame;
}

}  // namespace

double secondsOfFrame(int frame)
{
    return static_cast<double>(frame) / framesPerSecond;
}

double rowOfFrame(int frame)
{
    return secondsOfFrame(frame) * rows_per_second;
}

std::optional<FrameSpan> framesBetween(double fromRow, double toRow, int lastShowFrame)
{
    const double lastShowRow = rowOfFrame(lastShowFrame);
    if (fromRow > lastShowRow || toRow < fromRow) return std::nullopt;
    // An infinite toRow is cut to the last shown row here, since lastFrameTo() could not cast it
    // to int.
    const FrameSpan span{firstFrameFrom(fromRow), lastFrameTo(std::min(toRow, lastShowRow))};
    // A range lying between frames 7 and 8 gives first 8 and last 7, a count of 0.
    if (span.count() <= 0) return std::nullopt;
    return span;
}
