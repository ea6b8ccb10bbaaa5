#pragma once

#include "capture/CaptureSpan.h"

#include <string>
#include <vector>

// A named stretch of the show, from the tune's section markers.
struct Section {
    double row;
    std::string title;
};

// A chapter of a video, in frames of the video (its first frame is 0).
struct Chapter {
    int firstFrame;
    int endFrame;  // one past the last
    std::string title;
};

// Video sites drop chapter lists with a chapter under this length.
inline constexpr double shortestChapterSeconds = 10.0;

// The chapters of `span`, one a section that lies in it. A run of sections
// too short to stand alone becomes one chapter under its first title; a run
// still too short joins the chapter before it (or after it, at the start).
// The first chapter begins on the span's first frame.
std::vector<Chapter> chaptersOf(const std::vector<Section>& sections, const FrameSpan& span);

// "1:23" or "1:02:03": a chapter's start as video descriptions write it.
std::string timestamp(int frame);

// The chapters as ffmpeg's metadata file, to be written into the video.
std::string ffmetadataOf(const std::vector<Chapter>& chapters);
