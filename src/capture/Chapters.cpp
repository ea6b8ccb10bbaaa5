/*
 * Turns the tune's section markers into video chapters and formats them for descriptions and for
 * ffmpeg. chaptersOf() works in three passes: it cuts the sections to the span, joins neighbouring
 * short ones into runs, then merges runs that are still short into a neighbour. Frame numbers
 * count from the span's first frame once the first pass is over.
 */
#include "capture/Chapters.h"

#include "facts/Screen.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

int firstFrameAt(double row, const FrameSpan& span)
{
    const std::optional<FrameSpan> after =
        framesBetween(row, std::numeric_limits<double>::infinity(), span.last);
    // A row past the span gives one past its last frame, so a section starting there comes out
    // empty.
    return after ? after->first : span.last + 1;
}

bool tooShort(const Chapter& chapter)
{
    // At 60 frames a second, 599 frames are too short and 600 are enough.
    return chapter.endFrame - chapter.firstFrame < shortestChapterSeconds * framesPerSecond;
}

// Special characters of ffmpeg's metadata format are escaped with a backslash.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '=' || c == ';' || c == '#' || c == '\\' || c == '\n') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::vector<Chapter> chaptersOf(const std::vector<Section>& sections, const FrameSpan& span)
{
    // The sections cut to the span, in frames of the span.
    std::vector<Chapter> pieces;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const int first = std::max(span.first, firstFrameAt(sections[i].row, span));
        // A section ends where the next one starts, so the sections must come in row order. One
        // wholly outside the span gets end <= first and is dropped.
        const int end = i + 1 < sections.size() ? firstFrameAt(sections[i + 1].row, span) : span.last + 1;
        if (end > first) pieces.push_back({first - span.first, end - span.first, sections[i].title});
    }
    if (!pieces.empty()) pieces.front().firstFrame = 0;

    std::vector<Chapter> runs;
    for (const Chapter& piece : pieces) {
        // Pieces of 4, 7 and 5 seconds give a run of 11 and a run of 5, because a run stops
        // growing once it is long enough; the next pass adds the 5 to the chapter before.
        const bool runGoesOn = !runs.empty() && tooShort(runs.back()) && tooShort(piece);
        if (runGoesOn)
            runs.back().endFrame = piece.endFrame;
        else
            runs.push_back(piece);
    }

    std::vector<Chapter> chapters;
    for (const Chapter& run : runs) {
        // A short opening has no chapter before it, so the next run absorbs it: 4 seconds followed
        // by 20 become one chapter of 24 under the second title.
        if (!chapters.empty() && tooShort(run))
            chapters.back().endFrame = run.endFrame;
        else if (!chapters.empty() && tooShort(chapters.back()) && chapters.size() == 1)
            chapters.back() = {0, run.endFrame, run.title};
        else
            chapters.push_back(run);
    }
    return chapters;
}

std::string timestamp(int frame)
{
    const int seconds = frame / framesPerSecond;
    const int hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, rest);
    else
        std::snprintf(text, sizeof text, "%d:%02d", minutes, rest);
    return text;
}

std::string ffmetadataOf(const std::vector<Chapter>& chapters)
{
    std::string text = ";FFMETADATA1\n";
    for (const Chapter& chapter : chapters) {
        // With a time base of one frame, the frame numbers go in as they are, without rounding.
        text += "[CHAPTER]\nTIMEBASE=1/" + std::to_string(framesPerSecond) + "\n";
        text += "START=" + std::to_string(chapter.firstFrame) + "\n";
        text += "END=" + std::to_string(chapter.endFrame) + "\n";
        text += "title=" + escaped(chapter.title) + "\n";
    }
    return text;
}
