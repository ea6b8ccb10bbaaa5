#pragma once

#include "report/ShowReport.h"

#include <string>
#include <vector>

// What a party's jury notices first, over the scene frames of a report.

// Frames mostly black: a frame is dark when more than `limit` of its pixels are.
struct Darkness {
    int frames = 0;
    int dark = 0;
    double longestRows = 0.0;  // the longest run of dark frames
    double longestFrom = 0.0;
};
Darkness darkness(const ShowReport& report, double limit = 0.7);

// The largest share of the frame one object fills, outside close-up shots.
struct LargestObject {
    double share = 0.0;
    int object = -1;
    double row = 0.0;
    int framesOver = 0;  // frames where one object fills more than `limit`
};
LargestObject largestObject(const ShowReport& report, double limit = 0.45);

// How near the eye comes to the geometry, in the nearest object's sizes.
struct NearestGeometry {
    double nearest = 1e9;
    int object = -1;
    double row = 0.0;
    int framesUnder = 0;  // frames nearer than `limit`
};
NearestGeometry nearestGeometry(const ShowReport& report, double limit);

// The party's dates and place at `pixels` or more: how long in all, and how
// many separate times for at least `lasting` seconds each.
struct FactsReadable {
    double seconds = 0.0;
    double largest = 0.0;      // pixels
    std::vector<double> from;  // where each such time starts
};
FactsReadable factsReadable(const ShowReport& report, double pixels = 40.0, double lasting = 1.5);

// The tune's strong changes that the picture answers on the row.
struct ChangesAnswered {
    int answered = 0;
    std::vector<double> missed;
};
ChangesAnswered tuneChangesAnswered(const ShowReport& report);

// The mean share of empty pixels (luma below `emptyLuma`) over the scene
// frames of each section of the tune.
struct SectionEmptiness {
    std::string label;
    double from = 0.0;
    double share = 0.0;
};
std::vector<SectionEmptiness> emptinessBySection(const ShowReport& report);

// How many scene beats move, and the longest run of still ones.
struct BeatsMoving {
    int beats = 0;
    int moving = 0;
    int longestStill = 0;  // beats
    double longestFrom = 0.0;
};
BeatsMoving beatsMoving(const ShowReport& report);

// One of these figures judged against its goal: the jury's table and the
// show's tests read the same verdicts.
struct JuryGoal {
    std::string name;
    std::string figure;
    std::string goal;
    bool met = false;
};
std::vector<JuryGoal> juryGoals(const ShowReport& report);

// The report's lines for these figures.
std::vector<std::string> juryLines(const ShowReport& report);
