/*
 * Reduces a ShowReport to a handful of figures, sets them against fixed goals and words the
 * verdicts. The figure functions make separate passes over the report's samples, beats or tune
 * changes without altering it, and leave out what is not in the scene. juryGoals calls them and
 * adds the flash and subject light rows; juryLines turns the goals into printable lines. Samples
 * and beats have to be in row order, because runs are found by comparing neighbours.
 */
#include "report/JuryFigures.h"

#include "facts/Timeline.h"

#include <algorithm>
#include <cstdio>

namespace {

// Text past 511 characters is cut off, and std::string arguments must be passed as c_str().
std::string format(const char* pattern, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// The figures start with object -1, so a figure that found no object reads "nothing" here instead
// of indexing the names.
std::string objectName(const ShowReport& report, int object)
{
    return object >= 0 && object < static_cast<int>(report.names.models.size()) ? report.names.models[object]
                                                                                : "nothing";
}

}  // namespace

Darkness darkness(const ShowReport& report, double limit)
{
    Darkness figures;
    // A negative row means that no run is open, so real rows must not be negative.
    double runFrom = -1.0;
    for (const FrameSample& sample : report.samples) {
        // A frame outside the scene is passed over without closing the run: dark frames on both
        // sides of it belong to one run, and the rows between them count towards its length.
        if (!sample.scene) continue;
        ++figures.frames;
        if (sample.blackShare <= limit) {
            runFrom = -1.0;
            continue;
        }
        ++figures.dark;
        if (runFrom < 0) runFrom = sample.row;
        // The step adds the time the last frame itself stands for. With a step of 4, dark frames
        // at rows 100, 104 and 108 make 12 rows, and a single one makes 4.
        const double rows = sample.row - runFrom + report.settings.step;
        if (rows > figures.longestRows) {
            figures.longestRows = rows;
            figures.longestFrom = runFrom;
        }
    }
    return figures;
}

LargestObject largestObject(const ShowReport& report, double limit)
{
    LargestObject figures;
    for (const FrameSample& sample : report.samples) {
        const Shot* shot = report.storyboard.shotAt(sample.row);
        // A row that belongs to no shot counts as not being a close-up. The test for empty shares
        // also guards the dereference of max_element's result.
        if (!sample.scene || (shot && shot->closeUp) || sample.shares.empty()) continue;
        const auto most = std::max_element(sample.shares.begin(), sample.shares.end());
        figures.framesOver += *most > limit;
        if (*most > figures.share) {
            figures.share = *most;
            // The position in shares is the object's number, the same one objectName looks up.
            figures.object = static_cast<int>(most - sample.shares.begin());
            figures.row = sample.row;
        }
    }
    return figures;
}

NearestGeometry nearestGeometry(const ShowReport& report, double limit)
{
    NearestGeometry figures;
    for (const FrameSample& sample : report.samples) {
        const Shot* shot = report.storyboard.shotAt(sample.row);
        // A negative nearestObject marks a frame without a nearest object, whose distance must not
        // enter the minimum.
        if (!sample.scene || sample.nearestObject < 0 || (shot && shot->closeUp)) continue;
        figures.framesUnder += sample.nearest < limit;
        if (sample.nearest < figures.nearest) {
            figures.nearest = sample.nearest;
            figures.object = sample.nearestObject;
            figures.row = sample.row;
        }
    }
    return figures;
}

FactsReadable factsReadable(const ShowReport& report, double pixels, double lasting)
{
    FactsReadable figures;
    const double step = report.settings.step;
    double runFrom = -1.0, runRows = 0.0;
    // Closes the open run, if there is one, and keeps its start when it lasted long enough. It is
    // called once more after the loop, or a run reaching the last sample would be lost.
    const auto endRun = [&] {
        if (runFrom >= 0 && runRows * secondsPerRow >= lasting) figures.from.push_back(runFrom);
        runFrom = -1.0;
        runRows = 0.0;
    };
    for (const FrameSample& sample : report.samples) {
        // Unlike in darkness(), a frame outside the scene ends the run here.
        if (!sample.scene || sample.factsPixels < pixels) {
            endRun();
            continue;
        }
        if (runFrom < 0) runFrom = sample.row;
        runRows += step;
        // The total and the largest size take in short runs too; `lasting` decides only what goes
        // into `from`.
        figures.seconds += step * secondsPerRow;
        figures.largest = std::max(figures.largest, sample.factsPixels);
    }
    endRun();
    return figures;
}

ChangesAnswered tuneChangesAnswered(const ShowReport& report)
{
    ChangesAnswered figures;
    for (const TuneChange& change : report.tuneChanges) {
        // The same test that the strip uses for its section marks, so both agree on what an
        // answered change is.
        if (changesNear(report, change.row))
            ++figures.answered;
        else
            figures.missed.push_back(change.row);
    }
    return figures;
}

std::vector<SectionEmptiness> emptinessBySection(const ShowReport& report)
{
    std::vector<SectionEmptiness> sections;
    for (std::size_t m = 0; m < report.sections.size(); ++m) {
        const SectionMark& mark = report.sections[m];
        const double to = report.sectionEnd(m);
        double sum = 0.0;
        int frames = 0;
        // The end row is exclusive, so a sample on it is not counted in this section.
        for (const FrameSample& sample : report.samples)
            if (sample.scene && sample.row >= mark.row && sample.row < to) {
                sum += sample.emptyShare;
                ++frames;
            }
        // A section without scene frames is left out, which also avoids dividing by zero.
        if (frames > 0) sections.push_back({mark.label, mark.row, sum / frames});
    }
    return sections;
}

BeatsMoving beatsMoving(const ShowReport& report)
{
    BeatsMoving figures;
    int run = 0;
    double runFrom = 0.0;
    for (const BeatFigures& beat : report.beats) {
        // Beats outside the scene neither lengthen a still run nor break it.
        if (!beat.scene) continue;
        ++figures.beats;
        if (beat.moves(report.limits)) {
            ++figures.moving;
            run = 0;
            continue;
        }
        // The first still beat of a run, when the count is still 0, fixes the row where the run
        // starts.
        if (run++ == 0) runFrom = beat.from;
        if (run > figures.longestStill) {
            figures.longestStill = run;
            figures.longestFrom = runFrom;
        }
    }
    return figures;
}

std::vector<JuryGoal> juryGoals(const ShowReport& report)
{
    std::vector<JuryGoal> goals;
    // The limits named in the texts below are written out by hand. Where a figure is called with
    // its default limit, as here, a new default needs the wording changed with it.
    const Darkness dark = darkness(report);
    // The verdict compares whole numbers, not the rounded percentage: 101 dark frames of 500 print
    // as 20% but fail, as 505 is more than 500. The std::max keeps the percentage from dividing by
    // zero.
    goals.push_back({"dark frames",
                     format("%d of %d scene frames over 70%% black (%.0f%%)", dark.dark, dark.frames,
                            100.0 * dark.dark / std::max(dark.frames, 1)),
                     "at most 20%", dark.frames > 0 && dark.dark * 5 <= dark.frames});
    goals.push_back({"longest dark run",
                     format("the longest run of frames over 70%% black: %.1f s from row %g",
                            dark.longestRows * secondsPerRow, dark.longestFrom),
                     "at most 2 s", dark.longestRows * secondsPerRow <= 2.0});
    const std::vector<SectionEmptiness> sections = emptinessBySection(report);
    std::string over;
    // Points into `sections`, which is const and stays in scope until the text is made.
    const SectionEmptiness* emptiest = nullptr;
    for (const SectionEmptiness& section : sections) {
        if (section.share > 0.4) over += format(" %s %.0f%%;", section.label.c_str(), section.share * 100);
        if (!emptiest || section.share > emptiest->share) emptiest = &section;
    }
    goals.push_back(
        {"empty sections",
         emptiest
             ? format("the emptiest section %s (row %g): %.0f%% of the pixels below grey %g; over 40%%:%s",
                      emptiest->label.c_str(), emptiest->from, emptiest->share * 100, emptyLuma, over.c_str())
             : std::string("no scene frames"),
         "at most 40% in every section", emptiest && over.empty()});
    const BeatsMoving moving = beatsMoving(report);
    // Three quarters in whole numbers: 9 moving beats of 12 pass with 36 against 36, 8 fail with
    // 32.
    goals.push_back({"beats that move",
                     format("%d of %d scene beats move (%.0f%%)", moving.moving, moving.beats,
                            100.0 * moving.moving / std::max(moving.beats, 1)),
                     "at least 75%", moving.beats > 0 && moving.moving * 4 >= moving.beats * 3});
    const double stillSeconds = moving.longestStill * rowsPerBeat * secondsPerRow;
    goals.push_back(
        {"longest still run",
         format("%d still beats (%.1f s) from row %g", moving.longestStill, stillSeconds, moving.longestFrom),
         "at most 4 s", stillSeconds <= 4.0});
    // The first row holding the largest share is the one named, since an equal share later does
    // not replace it.
    const LargestObject largest = largestObject(report);
    goals.push_back(
        {"largest object",
         format("%d frames with one object over 45%% outside close-ups; the most %.0f%% (%s, row %g)",
                largest.framesOver, largest.share * 100, objectName(report, largest.object).c_str(),
                largest.row),
         "none over 45%", largest.framesOver == 0});
    const NearestGeometry nearest = nearestGeometry(report, 0.1);
    goals.push_back({"nearest geometry",
                     format("%d frames nearer than 0.1 of an object's size; the nearest %.3f (%s, row %g)",
                            nearest.framesUnder, nearest.nearest, objectName(report, nearest.object).c_str(),
                            nearest.row),
                     "none under 0.1", nearest.framesUnder == 0});
    // The size is tested before front() is read, so an empty list is not touched. Runs are stored
    // in row order, which makes front() the earliest.
    const FactsReadable facts = factsReadable(report);
    std::string times;
    for (double row : facts.from) times += format(" %g", row);
    goals.push_back(
        {"dates and place",
         format("at 40 px or more %zu times of 1.5 s or more (from rows%s), %.1f s in all, at most "
                "%.0f px",
                facts.from.size(), times.c_str(), facts.seconds, facts.largest),
         "3 times, the first before row 1040", facts.from.size() >= 3 && facts.from.front() < 1040});
    // The goal is a fixed count and does not scale with the number of changes in the tune.
    const ChangesAnswered answered = tuneChangesAnswered(report);
    std::string missed;
    for (double row : answered.missed) missed += format(" %g", row);
    goals.push_back({"strong changes",
                     format("%d of %zu strong changes of the tune answered on the row; missed:%s",
                            answered.answered, report.tuneChanges.size(), missed.c_str()),
                     "at least 16", answered.answered >= 16});
    goals.push_back(flashGoal(report.flashes));
    goals.push_back(subjectLightGoal(report));
    return goals;
}

std::vector<std::string> juryLines(const ShowReport& report)
{
    std::vector<std::string> lines;
    // Name and figure are joined as strings; just the bracketed verdict goes through format and
    // its fixed buffer.
    for (const JuryGoal& goal : juryGoals(report))
        lines.push_back(goal.name + ": " + goal.figure +
                        format(" [goal %s: %s]", goal.goal.c_str(), goal.met ? "met" : "not met"));
    std::string all;
    for (const TuneChange& change : report.tuneChanges) all += format(" %g", change.row);
    lines.push_back("the tune's strong changes (from its sound):" + all);
    return lines;
}
