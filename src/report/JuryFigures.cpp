#include "report/JuryFigures.h"

#include "facts/Timeline.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string format(const char* pattern, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string objectName(const ShowReport& report, int object)
{
    return object >= 0 && object < static_cast<int>(report.names.models.size()) ? report.names.models[object]
                                                                                : "nothing";
}

}  // namespace

Darkness darkness(const ShowReport& report, double limit)
{
    Darkness figures;
    double runFrom = -1.0;
    for (const FrameSample& sample : report.samples) {
        if (!sample.scene) continue;
        ++figures.frames;
        if (sample.blackShare <= limit) {
            runFrom = -1.0;
            continue;
        }
        ++figures.dark;
        if (runFrom < 0) runFrom = sample.row;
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
        if (!sample.scene || (shot && shot->closeUp) || sample.shares.empty()) continue;
        const auto most = std::max_element(sample.shares.begin(), sample.shares.end());
        figures.framesOver += *most > limit;
        if (*most > figures.share) {
            figures.share = *most;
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
    const auto endRun = [&] {
        if (runFrom >= 0 && runRows * secondsPerRow >= lasting) {
            ++figures.times;
            figures.from.push_back(runFrom);
            if (figures.firstRow < 0) figures.firstRow = runFrom;
        }
        runFrom = -1.0;
        runRows = 0.0;
    };
    for (const FrameSample& sample : report.samples) {
        if (!sample.scene || sample.factsPixels < pixels) {
            endRun();
            continue;
        }
        if (runFrom < 0) runFrom = sample.row;
        runRows += step;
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
        if (changesNear(report, change.row))
            ++figures.answered;
        else
            figures.missed.push_back(change.row);
    }
    return figures;
}

std::vector<std::string> juryLines(const ShowReport& report)
{
    std::vector<std::string> lines;
    // Each figure with its goal and whether the show meets it.
    const auto judged = [&](std::string line, bool met, const char* goal) {
        lines.push_back(line + format(" [goal %s: %s]", goal, met ? "met" : "not met"));
    };
    const Darkness dark = darkness(report);
    judged(format("dark frames (over 70%% black): %d of %d scene frames (%.0f%%)", dark.dark, dark.frames,
                  100.0 * dark.dark / std::max(dark.frames, 1)),
           dark.frames > 0 && dark.dark * 5 <= dark.frames, "at most 20%");
    judged(format("the longest run of dark frames: %.1f s from row %g", dark.longestRows * secondsPerRow,
                  dark.longestFrom),
           dark.longestRows * secondsPerRow <= 2.0, "at most 2 s");
    const LargestObject largest = largestObject(report);
    judged(format("largest object: %.0f%% of the frame (%s, row %g); %d frames over 45%% outside close-ups",
                  largest.share * 100, objectName(report, largest.object).c_str(), largest.row,
                  largest.framesOver),
           largest.framesOver == 0, "none over 45%");
    const NearestGeometry nearest = nearestGeometry(report, 0.1);
    judged(format("nearest geometry: %.3f of its object's size (%s, row %g); %d frames under 0.1",
                  nearest.nearest, objectName(report, nearest.object).c_str(), nearest.row,
                  nearest.framesUnder),
           nearest.framesUnder == 0, "none under 0.1");
    const FactsReadable facts = factsReadable(report);
    std::string times;
    for (double row : facts.from) times += format(" %g", row);
    judged(format("dates and place at 40 px or more: %.1f s in all, %d times of 1.5 s or more, from rows:%s; "
                  "at most %.0f px",
                  facts.seconds, facts.times, times.c_str(), facts.largest),
           facts.times >= 3 && facts.firstRow >= 0 && facts.firstRow < 1040,
           "3 times, the first before row 1040");
    const ChangesAnswered answered = tuneChangesAnswered(report);
    std::string all, missed;
    for (const TuneChange& change : report.tuneChanges) all += format(" %g", change.row);
    for (double row : answered.missed) missed += format(" %g", row);
    judged(format("strong changes of the tune answered on the row: %d of %zu; missed:%s", answered.answered,
                  report.tuneChanges.size(), missed.c_str()),
           answered.answered >= 16, "at least 16");
    lines.push_back("the tune's strong changes (from its sound):" + all);
    return lines;
}
