/*
 * Samples the two karaoke tracks once per frame of the span and folds the samples into cues, which
 * srtOf() and webVttOf() turn into subtitle text. Frame numbers in the cues count from the span's
 * first frame, so they match the video's own time.
 */
#include "capture/SungLines.h"

#include "facts/Screen.h"
#include "overlay/KaraokeLines.h"

#include <cstdio>

namespace {

// The overlay's own reading: the track's value as a float, cut to a whole number.
int shownAt(const track& t, int frame)
{
    return static_cast<int>(static_cast<float>(sync_get_val(&t, rowOfFrame(frame))));
}

// "00:01:50,571" (SRT) or "00:01:50.571" (WebVTT); times are rounded to the
// millisecond, so a cue starts within half a millisecond of its frame.
std::string clock(int frame, char separator)
{
    // Half the divisor is added to round: at 60 frames a second, frame 100 gives 100030 / 60 =
    // 1667 ms.
    const long long milliseconds =
        (static_cast<long long>(frame) * 1000 + framesPerSecond / 2) / framesPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld%c%03lld", milliseconds / 3'600'000,
                  milliseconds / 60'000 % 60, milliseconds / 1000 % 60, separator, milliseconds % 1000);
    return text;
}

std::string timing(const SungLine& line, char separator)
{
    return clock(line.firstFrame, separator) + " --> " + clock(line.endFrame, separator) + "\n";
}

}  // namespace

std::vector<SungLine> sungLines(const track& visible, const track& index, const FrameSpan& span)
{
    std::vector<SungLine> lines;
    int shownLine = 0;
    for (int frame = span.first; frame <= span.last; ++frame) {
        const int number = shownAt(visible, frame);
        const auto words = karaoke::line(number);
        // A cue opens when the number changes, so a line that returns after a blank gets a second
        // cue.
        if (number != shownLine) {
            shownLine = number;
            if (!words.empty())
                lines.push_back({frame - span.first,
                                 frame - span.first,
                                 {words.begin(), words.end()},
                                 std::vector<int>(words.size(), -1)});
        }
        if (words.empty()) continue;
        SungLine& line = lines.back();
        // Moves on with each frame shown: a line on video frames 10 to 12 ends at 13.
        line.endFrame = frame - span.first + 1;
        const int highlighted = shownAt(index, frame);
        // Only the first highlight of a word is kept. An index outside the line is ignored, and
        // words never reached stay at -1.
        if (highlighted >= 0 && highlighted < static_cast<int>(words.size()) &&
            line.wordFrames[highlighted] < 0)
            line.wordFrames[highlighted] = frame - span.first;
    }
    return lines;
}

std::string srtOf(const std::vector<SungLine>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += std::to_string(i + 1) + "\n" + timing(lines[i], ',');
        for (std::size_t w = 0; w < lines[i].words.size(); ++w) text += (w ? " " : "") + lines[i].words[w];
        text += "\n\n";
    }
    return text;
}

std::string webVttOf(const std::vector<SungLine>& lines)
{
    std::string text = "WEBVTT\n";
    for (const SungLine& line : lines) {
        // The blank line that closes the header or the cue before.
        text += '\n';
        text += timing(line, '.');
        for (std::size_t w = 0; w < line.words.size(); ++w) {
            if (w > 0) text += ' ';
            // A word the span never highlights keeps the timing of the one before.
            if (w > 0 && line.wordFrames[w] > line.firstFrame) {
                // Stamped only when later than the cue's start, as WebVTT asks of timestamps
                // inside a cue.
                text += '<';
                text += clock(line.wordFrames[w], '.');
                text += '>';
            }
            text += line.words[w];
        }
        text += "\n";
    }
    return text;
}
