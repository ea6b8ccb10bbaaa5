#pragma once

#include "capture/CaptureSpan.h"
#include "track.h"

#include <string>
#include <vector>

// A karaoke line as the overlay shows it in a video, in frames of the video
// (its first frame is 0).
struct SungLine {
    int firstFrame;
    int endFrame;  // one past the last frame that shows it
    std::vector<std::string> words;
    std::vector<int> wordFrames;  // where each word is first highlighted
};

// The lines shown in `span`, read frame by frame from the "karaoke:visible"
// and "karaoke:index" tracks exactly as the overlay reads them.
std::vector<SungLine> sungLines(const track& visible, const track& index, const FrameSpan& span);

// One cue a line.
std::string srtOf(const std::vector<SungLine>& lines);

// One cue a line, each word after the first timed where it is highlighted.
std::string webVttOf(const std::vector<SungLine>& lines);
