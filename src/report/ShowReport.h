#pragma once

#include "offscreen/Coverage.h"
#include "offscreen/FrameGrabber.h"
#include "offscreen/Storyboard.h"
#include "report/Flashes.h"
#include "report/SubjectLight.h"
#include "report/TuneChanges.h"
#include "report/TuneLoudness.h"

#include <functional>
#include <string>
#include <vector>

// What the show report measures, and how finely.
struct ReportSettings {
    double from = 0.0;
    double to = 0.0;    // the first row not measured
    double step = 0.5;  // rows between frames
    int width = 320;    // of the frames drawn
    int height = 180;
};

// The two judgements the report makes, in mean luma difference (0-255) of
// its small frames: a beat whose picture moves less than `still` a row is
// still; neighbouring frames that differ by `change` or more are a sharp
// change (a cut, a slide or palette change, a whip of the camera).
struct ReportLimits {
    double still = 1.0;
    double change = 6.0;
};

// A section of the tune starts here: one of the score's markers.
struct SectionMark {
    double row = 0.0;
    std::string label;
};

// One frame drawn.
struct FrameSample {
    double row = 0.0;
    bool scene = false;       // false: black or the closing slide, no objects measured
    double difference = 0.0;  // from the frame before, 0 for the first
    double subjectShare = 0.0;
    std::vector<double> shares;   // of the screen, per scene object in table order
    std::vector<bool> onEdge;     // per scene object: it touches the frame's edge
    std::vector<double> heights;  // per scene object: the share of the frame's rows it spans
    double blackShare = 0.0;      // of the pixels, near black (luma below `blackLuma`)
    double emptyShare = 0.0;      // of the pixels, empty to the eye (luma below `emptyLuma`)
    double nearest = 0.0;         // from the eye to the nearest geometry, in that object's sizes
    int nearestObject = -1;
    double factsPixels = 0.0;  // the party's dates and place, whole, in full-frame pixels; 0 when not
    SubjectLight subjectLight;
};

// Darker than this luma (0-255) a pixel is black on a projector.
inline constexpr double blackLuma = 20.0;
// Darker than this a pixel reads as empty space on a screen or a phone.
inline constexpr double emptyLuma = 16.0;

// The picture changes at a stroke between the frame before `row` and the one
// at it, and goes on changing so up to `until` (a sharp move).
struct PictureChange {
    double row = 0.0;
    double until = 0.0;
    double difference = 0.0;  // the largest between neighbouring frames

    // Whether it happens within `rows` of `at`.
    bool near(double at, double rows) const { return at >= row - rows && at <= until + rows; }
};

struct BeatFigures {
    double from = 0.0;  // its first row
    bool scene = false;
    double motion = 0.0;                 // luma difference a row, each step counted up to a change
    std::vector<PictureChange> changes;  // that start in it
    double subjectShare = 0.0;           // the mean over the beat's frames
    double loudness = 0.0;               // LUFS of the bar it is in, NaN where not measured
    int shot = -1;                       // in the storyboard
    std::vector<std::string> sections;   // that start in it

    bool moves(const ReportLimits& limits) const { return motion >= limits.still || !changes.empty(); }
};

struct BarLoudness {
    double from = 0.0;
    double to = 0.0;
    double lufs = 0.0;
};

struct ShowReport {
    ReportSettings settings;
    ReportLimits limits;
    Storyboard storyboard;
    ObjectNames names;
    std::vector<SectionMark> sections;
    TuneLoudness loudness;
    std::vector<FrameSample> samples;
    std::vector<PictureChange> changes;
    std::vector<BarLoudness> bars;
    std::vector<BeatFigures> beats;
    std::vector<TuneChange> tuneChanges;  // the strong changes of the tune while the scene plays
    bool drewEnd = false;                 // the frame at settings.to too: the scene cuts away there
    FlashCount flashes{};                 // over every frame, 60 a second

    // The scene object of that model, -1 when there is none.
    int objectIndex(const std::string& model) const;
    // The row where section `m` ends: the next one's start, or the report's end.
    double sectionEnd(std::size_t m) const
    {
        return m + 1 < sections.size() ? sections[m + 1].row : settings.to;
    }
};

// Sections from the score's markers; throws std::runtime_error naming the
// file and line of a fault.
std::vector<SectionMark> readSections(const std::string& scoreDirectory);

// Draws the rows of `settings` small, one after another, and measures them.
// `progress` hears each row drawn.
ShowReport measureShow(FrameGrabber& grabber, Storyboard storyboard, std::vector<SectionMark> sections,
                       TuneLoudness loudness, std::vector<TuneChange> tuneChanges,
                       const ReportSettings& settings, const ReportLimits& limits,
                       const std::function<void(double)>& progress = {});

// Whether the picture changes at a stroke within `rows` of `row`: how a
// section change of the tune is answered.
bool changesNear(const ShowReport& report, double row, double rows = 1.0);

// The longest run of still scene beats from `first` up to `last`, in beats.
int longestStillRun(const ShowReport& report, std::size_t first, std::size_t last);
