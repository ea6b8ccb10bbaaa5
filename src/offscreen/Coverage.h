#pragma once

#include "offscreen/FrameGrabber.h"
#include "offscreen/ObjectMasks.h"
#include "offscreen/Storyboard.h"

#include <raylib.h>

#include <ostream>
#include <string>
#include <vector>

// The scene objects by name: `models` is each object's model file without
// ".glb", `columns` the same made unique for a table (numbered repeats).
struct ObjectNames {
    std::vector<std::string> models;
    std::vector<std::string> columns;
};

ObjectNames objectNames(const std::vector<SceneObjectDescription>& descriptions);

// Whether a shot names this model as a subject; "audience" names every
// member of the audience.
bool isSubject(const std::string& model, const Shot& shot);

// When a row fails: too few lit pixels, too small a subject (both waived in a
// sparse shot), geometry over the karaoke line, the eye inside a model or so
// close to one that the near plane cuts it.
struct CoverageLimits {
    double litShare = 0.10;
    double subjectShare = 0.05;
    double clearance = 0.5;
    int litLevel = 48;  // brightest channel above what the 1 % ambient term alone can give
};

struct RowCoverage {
    double row = 0.0;
    bool scene = false;          // false: a black or closing frame, nothing measured
    std::vector<double> shares;  // of the screen, per object, in scene-table order
    double lit = 0.0;
    const Shot* shot = nullptr;
    double subjectShare = 0.0;
    double karaokeHidden = 0.0;  // share of the karaoke line's box under geometry
    double clearance = 0.0;
    int insideObject = -1;
    std::vector<std::string> flags;
};

// Renders rows and measures them against the storyboard.
class CoverageMeter {
public:
    CoverageMeter(FrameGrabber& grabber, const Storyboard& storyboard, CoverageLimits limits = {});

    RowCoverage measure(double row);
    // Only the share of the karaoke line's box under geometry: no frame is drawn.
    double karaokeHidden(double row);
    const ObjectNames& names() const { return names_; }

private:
    FrameGrabber& grabber_;
    const Storyboard& storyboard_;
    CoverageLimits limits_;
    ObjectNames names_;
    ObjectMasks masks_;
};

void writeCoverageTable(std::ostream& out, const ObjectNames& names, const std::vector<RowCoverage>& rows);

// Flagged rows and the lowest subject share of every shot, for people.
void writeCoverageSummary(std::ostream& out, const std::vector<RowCoverage>& rows,
                          const Storyboard& storyboard);
