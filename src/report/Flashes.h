#pragma once

#include <cstddef>
#include <vector>

class FrameGrabber;
struct JuryGoal;

// Flashes by the rule broadcasters and WCAG 2.3.1 share: a flash is a pair of
// opposing changes of relative luminance by at least a tenth of its maximum,
// the darker state below 0.8, over at least a quarter of the screen; the
// same for saturated red, by a change of (R - G - B) x 320 of more than 20,
// the redder state with R / (R + G + B) of 0.8 or more. No more than three
// flashes may fall in any one second.

// Where more than three flashes fall in a second: from the first such
// second's start to the last one's end, overlapping seconds merged.
struct FlashSpan {
    double from = 0.0;
    double to = 0.0;
    int changes = 0;  // the most opposing changes in one second of the span

    double flashes() const { return changes / 2.0; }
};

// One kind of flash over the frames counted.
struct FlashTally {
    std::vector<double> changes;  // the row of every opposing change
    int mostChanges = 0;          // in any one second
    double mostFrom = 0.0;        // the row of the first change of the first such second
    std::vector<FlashSpan> over;

    double mostFlashes() const { return mostChanges / 2.0; }
    bool safe() const { return over.empty(); }
};

struct FlashCount {
    int frames = 0;
    int framesPerSecond = 0;
    FlashTally general, red;
};

// One measure of the picture (luminance or redness), pixel by pixel: `value`
// and whether the pixel may be the brighter (redder) state of a change.
struct FlashMeasure {
    std::vector<float> value;
    std::vector<unsigned char> strong;
};

// Follows one measure from frame to frame. Each pixel keeps its lowest and
// highest value since the screen last changed, so a flash that fades over
// several frames counts as much as one that cuts.
class ChangeFollower {
public:
    // A pixel changes when its value moves by `least` or more while the
    // darker state stays below `darkerBelow`.
    ChangeFollower(std::size_t pixels, float least, float darkerBelow);

    // Whether a quarter of the screen or more changed, against the direction
    // of the last such change.
    bool changes(const FlashMeasure& frame);

private:
    float least_, darkerBelow_;
    int direction_ = 0;  // of the last change: +1 up, -1 down, 0 none yet
    std::vector<float> low_, high_;
    std::vector<unsigned char> highStrong_;
    bool started_ = false;
};

// Counts flashes in frames fed one after another, `framesPerSecond` of them
// a second of the show.
class FlashCounter {
public:
    FlashCounter(int width, int height, int framesPerSecond);

    // The frame at `row`: width x height pixels of 8-bit sRGB, RGBA.
    void add(double row, const unsigned char* rgba);

    FlashCount count() const;

private:
    FlashTally tally(const std::vector<int>& changeFrames) const;

    std::size_t pixels_;
    int framesPerSecond_;
    FlashMeasure luminance_, red_;
    ChangeFollower generalFollower_, redFollower_;
    std::vector<double> rows_;  // of every frame added
    std::vector<int> generalChanges_, redChanges_;
};

// Every frame the intro shows from `from` up to `to`, 60 a second, drawn
// small (a quarter of the screen needs no detail); where `to` is past the
// scene, on through the black and the closing slide to the show's end.
FlashCount countShowFlashes(FrameGrabber& grabber, double from, double to);

// The show's goal row for the flashes counted.
JuryGoal flashGoal(const FlashCount& count);
