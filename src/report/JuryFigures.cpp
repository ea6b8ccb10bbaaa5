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
        if (runFrom >= 0 && runRows * secondsPerRow >= lasting) figures.from.push_back(runFrom);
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

std::vector<JuryGoal> juryGoals(const ShowReport& report)
{
    std::vector<JuryGoal> goals;
    const Darkness dark = darkness(report);
    goals.push_back({"dark frames",
                     format("%d of %d scene frames over 70%% black (%.0f%%)", dark.dark, dark.frames,
                            100.0 * dark.dark / std::max(dark.frames, 1)),
                     "at most 20%", dark.frames > 0 && dark.dark * 5 <= dark.frames});
    goals.push_back({"longest dark run",
                     format("the longest run of frames over 70%% black: %.1f s from row %g",
                            dark.longestRows * secondsPerRow, dark.longestFrom),
                     "at most 2 s", dark.longestRows * secondsPerRow <= 2.0});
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
    const FactsReadable facts = factsReadable(report);
    std::string times;
    for (double row : facts.from) times += format(" %g", row);
    goals.push_back(
        {"dates and place",
         format("at 40 px or more %zu times of 1.5 s or more (from rows%s), %.1f s in all, at most "
                "%.0f px",
                facts.from.size(), times.c_str(), facts.seconds, facts.largest),
         "3 times, the first before row 1040", facts.from.size() >= 3 && facts.from.front() < 1040});
    const ChangesAnswered answered = tuneChangesAnswered(report);
    std::string missed;
    for (double row : answered.missed) missed += format(" %g", row);
    goals.push_back({"strong changes",
                     format("%d of %zu strong changes of the tune answered on the row; missed:%s",
                            answered.answered, report.tuneChanges.size(), missed.c_str()),
                     "at least 16", answered.answered >= 16});
    goals.push_back(flashGoal(report.flashes));
    return goals;
}

std::vector<std::string> juryLines(const ShowReport& report)
{
    std::vector<std::string> lines;
    for (const JuryGoal& goal : juryGoals(report))
        lines.push_back(goal.name + ": " + goal.figure +
                        format(" [goal %s: %s]", goal.goal.c_str(), goal.met ? "met" : "not met"));
    std::string all;
    for (const TuneChange& change : report.tuneChanges) all += format(" %g", change.row);
    lines.push_back("the tune's strong changes (from its sound):" + all);
    return lines;
}
