// The show's goals, measured by the show report on the shipped show: an edit
// that puts the show back to sleep fails here, goal by goal, with figures.
#include "assets/EmbeddedFile.h"
#include "capture/TuneFile.h"
#include "report/ShowReport.h"
#include "scene/SceneTracks.h"
#include "sync/ShowEnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Judged by looking at the report's 320 x 180 frames, in mean luma
// difference (0-255): below 1 a row the picture looks still (a slow drift,
// a bob); from 6 between frames half a row apart the picture changes at a
// stroke (a cut, a slide, a palette turn, a whip of the camera).
constexpr ReportLimits limits{1.0, 6.0};
constexpr double rowStep = 0.5;

// The tune's audible section changes while the scene plays; the peak is the
// three sections from 1552.
const std::vector<double> sectionChanges{272,  528,  720,  784,  1040, 1296, 1432,
                                         1552, 1648, 1744, 1840, 2064, 2320, 2576};
constexpr double peakFrom = 1552, peakTo = 1840;
constexpr double firstThemeFrom = 528, firstThemeTo = 784;  // theme A, up to the second theme
constexpr double endingFrom = 2683, endingTo = 2808;

struct Verdict {
    bool met = false;
    std::string figures;
};

std::string format(const char* pattern, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

struct Goal {
    const char* name;
    Verdict (*judge)(const ShowReport&);

    friend void PrintTo(const Goal& goal, std::ostream* out) { *out << goal.name; }
};

class ShowGoals : public testing::TestWithParam<Goal> {
protected:
    static void SetUpTestSuite()
    {
        const TuneFile tune(embedded_music, embedded_music_len);
        FrameGrabber grabber;
        ReportSettings settings;
        settings.to = sceneEndRow();
        settings.step = rowStep;
        report = std::make_unique<ShowReport>(
            measureShow(grabber, Storyboard::read(ORV_STORYBOARD_FILE), readSections(ORV_SCORE_DIR),
                        TuneLoudness::measure(tune.path()), settings, limits));
    }
    static void TearDownTestSuite() { report.reset(); }

public:
    static inline std::unique_ptr<ShowReport> report;
};

const FrameSample* sampleAt(const ShowReport& r, double row)
{
    for (const FrameSample& sample : r.samples)
        if (std::abs(sample.row - row) < 1e-9) return &sample;
    return nullptr;
}

double meanMotion(const ShowReport& r, double from, double to)
{
    double motion = 0.0;
    int beats = 0;
    for (const BeatFigures& beat : r.beats)
        if (beat.scene && beat.from >= from && beat.from < to) {
            motion += beat.motion;
            ++beats;
        }
    return beats ? motion / beats : 0.0;
}

Verdict openingSubject(const ShowReport& r)
{
    const FrameSample* sample = sampleAt(r, 32);
    const double share = sample ? sample->subjectShare : 0.0;
    return {share >= 0.03, format("subject %.2f%% of the screen at row 32", share * 100)};
}

Verdict openingMotion(const ShowReport& r)
{
    const BeatFigures& first = r.beats.front();
    return {first.moves(r.limits),
            format("first beat: motion %.2f a row, %zu changes", first.motion, first.changes.size())};
}

Verdict sectionChangesAnswered(const ShowReport& r)
{
    std::string missing;
    int answered = 0;
    for (double row : sectionChanges) {
        if (changesNear(r, row))
            ++answered;
        else
            missing += format(" %g", row);
    }
    return {missing.empty(), format("%d of %zu answered; none within a row of:%s", answered,
                                    sectionChanges.size(), missing.c_str())};
}

Verdict sceneBeatsMove(const ShowReport& r)
{
    int beats = 0, moving = 0;
    for (const BeatFigures& beat : r.beats) {
        if (!beat.scene) continue;
        ++beats;
        moving += beat.moves(r.limits);
    }
    return {moving * 4 >= beats * 3,
            format("%d of %d scene beats move (%.0f%%)", moving, beats, 100.0 * moving / std::max(beats, 1))};
}

Verdict noLongStillRun(const ShowReport& r)
{
    int longest = 0, run = 0;
    double longestFrom = 0, runFrom = 0;
    for (const BeatFigures& beat : r.beats) {
        if (beat.scene && !beat.moves(r.limits)) {
            if (run++ == 0) runFrom = beat.from;
            if (run > longest) {
                longest = run;
                longestFrom = runFrom;
            }
        } else {
            run = 0;
        }
    }
    return {longest <= 16, format("longest still run %d beats (%.2f bars) from row %g", longest,
                                  longest / 4.0, longestFrom)};
}

Verdict peakMovesMost(const ShowReport& r)
{
    const double peak = meanMotion(r, peakFrom, peakTo);
    double most = 0.0, mostFrom = 0.0;
    std::vector<double> starts{0.0};
    starts.insert(starts.end(), sectionChanges.begin(), sectionChanges.end());
    for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
        if (starts[s] >= peakFrom && starts[s] < peakTo) continue;
        const double motion = meanMotion(r, starts[s], starts[s + 1]);
        if (motion > most) {
            most = motion;
            mostFrom = starts[s];
        }
    }
    return {peak > most, format("peak %.2f a row; the most of the other sections %.2f, from row %g", peak,
                                most, mostFrom)};
}

Verdict peakIsLouder(const ShowReport& r)
{
    const double peak = r.loudness.over(peakFrom, peakTo);
    const double theme = r.loudness.over(firstThemeFrom, firstThemeTo);
    return {peak - theme >= 1.5,
            format("peak %.1f LUFS, first theme %.1f LUFS: %+.1f LU", peak, theme, peak - theme)};
}

// Whole: on screen and clear of the frame's edges in every frame.
Verdict endingWhole(const ShowReport& r)
{
    int frames = 0, whole = 0;
    std::string figures;
    std::map<std::string, int> cut;
    for (const FrameSample& sample : r.samples) {
        if (sample.row < endingFrom || sample.row >= endingTo || !sample.scene) continue;
        ++frames;
        bool both = true;
        for (const char* model : {"prizegiving", "ship"}) {
            const int i = r.objectIndex(model);
            const bool shown = i >= 0 && sample.shares[i] > 0.0 && !sample.onEdge[i];
            if (!shown && cut[model]++ == 0) figures += format(" %s first at row %g;", model, sample.row);
            both = both && shown;
        }
        whole += both;
    }
    return {frames > 0 && whole == frames,
            format("both whole in %d of %d frames; podium cut off or missing in %d, ship in %d:%s", whole,
                   frames, cut["prizegiving"], cut["ship"], figures.c_str())};
}

TEST_P(ShowGoals, AreMet)
{
    const Verdict verdict = GetParam().judge(*report);
    std::printf("%-30s %s  %s\n", GetParam().name, verdict.met ? "met    " : "NOT MET",
                verdict.figures.c_str());
    EXPECT_TRUE(verdict.met) << verdict.figures;
}

INSTANTIATE_TEST_SUITE_P(Goals, ShowGoals,
                         testing::Values(Goal{"OpeningSubjectByRow32", &openingSubject},
                                         Goal{"OpeningMovesFromTheFirstBeat", &openingMotion},
                                         Goal{"SceneSectionChangesAnswered", &sectionChangesAnswered},
                                         Goal{"ThreeQuartersOfBeatsMove", &sceneBeatsMove},
                                         Goal{"NoStillRunOverFourBars", &noLongStillRun},
                                         Goal{"PeakMovesMost", &peakMovesMost},
                                         Goal{"PeakIsLouder", &peakIsLouder},
                                         Goal{"EndingPodiumAndShipWhole", &endingWhole}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
