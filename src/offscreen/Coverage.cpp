/*
 * Measures how much of the screen each object, the shot's subjects and the lit pixels take at a
 * row, and flags rows outside the limits. Brightness comes from the grabbed frame; the shares and
 * the hidden part of the karaoke line come from a mask that holds an owner for each pixel, 0 for
 * none and otherwise the object's index plus one. measure() gathers one row, and the two writers
 * turn a list of such rows into a table and a summary. Object names, shares and table columns all
 * follow the intro's object order.
 */
#include "offscreen/Coverage.h"

#include "driver/EndOfDemoSwitch.h"
#include "facts/Screen.h"
#include "facts/Timeline.h"
#include "offscreen/EyeClearance.h"
#include "overlay/KaraokeLayout.h"
#include "scene/ObjectMath.h"
#include "track.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Counts pixels whose brightest channel is above `level`: at level 16, (16, 16, 16) is dark and
// (0, 0, 17) is lit. An empty image gives 0.
double litShare(const Image& frame, int level)
{
    // Converted in a copy, so the caller's frame keeps its format while the loop can count on four
    // bytes a pixel.
    Image rgba = ImageCopy(frame);
    ImageFormat(&rgba, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* pixels = static_cast<const unsigned char*>(rgba.data);
    const long count = static_cast<long>(rgba.width) * rgba.height;
    long lit = 0;
    for (long p = 0; p < count; ++p) {
        const unsigned char* c = pixels + 4 * p;
        if (std::max({c[0], c[1], c[2]}) > level) ++lit;
    }
    UnloadImage(rgba);
    return count > 0 ? static_cast<double>(lit) / count : 0.0;
}

// The box the karaoke line's text fills at `row`, or an empty one.
Rectangle karaokeBox(const SceneTracks& tracks, double row)
{
    const int line = truncated(static_cast<float>(sync_get_val(tracks.karaokeVisible, row)));
    // MeasureText takes a C string, so each word's view must end in a zero.
    const KaraokeLayout layout = layoutKaraoke(
        line, -1, [](std::string_view word) { return MeasureText(word.data(), karaokeFontSize); });
    if (layout.count == 0) return {};
    const KaraokeWord& last = layout.words[layout.count - 1];
    // The box runs from the first word's left edge to the last word's right edge, gaps between
    // words included: words starting at 600 and ending at 1300 give a width of 700.
    const int right = last.x + MeasureText(last.text.data(), karaokeFontSize);
    return Rectangle{static_cast<float>(layout.words[0].x), static_cast<float>(karaokeTop),
                     static_cast<float>(right - layout.words[0].x), static_cast<float>(karaokeFontSize)};
}

// The share of the box's pixels that some object owns. The box must lie within the mask, as it is
// not clipped here; an empty box gives 0.
double coveredShare(const std::vector<std::uint8_t>& owners, int width, Rectangle box)
{
    long covered = 0;
    long total = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            ++total;
            if (owners[static_cast<std::size_t>(y) * width + x] != 0) ++covered;
        }
    return total > 0 ? static_cast<double>(covered) / total : 0.0;
}

}  // namespace

// Counts every model before naming any column, so that the first of several equal models is
// numbered too: a.glb, b.glb, a.glb become a-1, b, a-2. The names in `models` stay without
// numbers, because isSubject() compares them with the storyboard's subjects.
ObjectNames objectNames(const std::vector<SceneObjectDescription>& descriptions)
{
    ObjectNames names;
    std::map<std::string, int> uses;
    for (const SceneObjectDescription& description : descriptions) {
        std::string model = description.modelFile;
        if (model.size() > 4 && model.ends_with(".glb")) model.resize(model.size() - 4);
        names.models.push_back(model);
        ++uses[model];
    }
    std::map<std::string, int> seen;
    for (const std::string& model : names.models)
        names.columns.push_back(uses[model] > 1 ? model + "-" + std::to_string(++seen[model]) : model);
    return names;
}

// A subject matches a model's name exactly, except that "audience" stands for every model whose
// name starts with music_audience_.
bool isSubject(const std::string& model, const Shot& shot)
{
    for (const std::string& subject : shot.subjects) {
        if (subject == model) return true;
        if (subject == "audience" && model.starts_with("music_audience_")) return true;
    }
    return false;
}

// The names are taken once, here, and later looked up by object index, so the intro's objects must
// keep this order.
CoverageMeter::CoverageMeter(FrameGrabber& grabber, const Storyboard& storyboard, CoverageLimits limits)
    : grabber_(grabber), storyboard_(storyboard), limits_(limits),
      names_(objectNames(grabber.intro().descriptions())), masks_(screenWidth, screenHeight)
{
}

RowCoverage CoverageMeter::measure(double row)
{
    RowCoverage coverage;
    coverage.row = row;
    coverage.shot = storyboard_.shotAt(row);
    Intro& intro = grabber_.intro();
    const SceneTracks& tracks = intro.tracks();
    // Rows where the switch shows something other than the scene return before a frame is grabbed,
    // with no shares and no flags.
    if (switchPositionAt(tracks.endOfDemoSwitch, row) != SwitchPosition::Scene) return coverage;

    std::optional<Image> frame = grabber_.grab(row);
    if (!frame) return coverage;
    coverage.scene = true;
    coverage.lit = litShare(*frame, limits_.litLevel);
    UnloadImage(*frame);

    // There is no updateScene() call here, so the mask depends on grab() above having brought
    // objects and camera to this row.
    const std::vector<std::uint8_t> owners = masks_.draw(intro.objects(), intro.camera());
    // Slot 0 counts the pixels nobody owns, hence one slot more than objects. An owner is one
    // byte, which leaves numbers for at most 255 objects.
    std::vector<long> pixels(intro.objects().size() + 1, 0);
    for (std::uint8_t owner : owners) ++pixels[owner];
    const double screen = static_cast<double>(owners.size());
    for (std::size_t i = 0; i < intro.objects().size(); ++i) {
        const double share = pixels[i + 1] / screen;
        coverage.shares.push_back(share);
        // A pixel has a single owner, so the shares of several subjects add up without counting
        // any pixel twice.
        if (coverage.shot && isSubject(names_.models[i], *coverage.shot)) coverage.subjectShare += share;
    }
    coverage.karaokeHidden = coveredShare(owners, masks_.width(), karaokeBox(tracks, row));

    const EyeClearance clearance = eyeClearance(intro.objects(), intro.camera().position);
    coverage.clearance = clearance.nearest;
    coverage.insideObject = clearance.insideObject;

    // A sparse shot is excused from the brightness and subject tests only. A row without a shot is
    // not: its subject share stays 0, so it can get "small-subject" besides "no-shot".
    const bool sparse = coverage.shot && coverage.shot->sparse;
    if (!coverage.shot) coverage.flags.push_back("no-shot");
    if (!sparse && coverage.lit < limits_.litShare) coverage.flags.push_back("dark");
    if (!sparse && coverage.subjectShare < limits_.subjectShare) coverage.flags.push_back("small-subject");
    if (coverage.karaokeHidden > 0.0) coverage.flags.push_back("karaoke-hidden");
    // Object 0 is a valid index; a negative one means the camera is inside nothing.
    if (coverage.insideObject >= 0)
        coverage.flags.push_back("inside-" + names_.columns[coverage.insideObject]);
    if (coverage.clearance < limits_.clearance) coverage.flags.push_back("near-plane");
    return coverage;
}

// Moves the scene to the row itself and draws only the mask, without grabbing a frame or looking
// at the end-of-demo switch. The intro's scene is left at that row.
double CoverageMeter::karaokeHidden(double row)
{
    Intro& intro = grabber_.intro();
    intro.updateScene(row, musicSecondsAt(row));
    const std::vector<std::uint8_t> owners = masks_.draw(intro.objects(), intro.camera());
    return coveredShare(owners, masks_.width(), karaokeBox(intro.tracks(), row));
}

// Writes comma-separated lines with the same number of fields for each row. Subjects and flags are
// joined by spaces, so that a list stays within its field.
void writeCoverageTable(std::ostream& out, const ObjectNames& names, const std::vector<RowCoverage>& rows)
{
    out << "row,scene,shot,subject,subject_share,lit_share,karaoke_hidden,clearance,flags";
    for (const std::string& column : names.columns) out << ',' << column;
    out << '\n';
    char number[32];
    const auto fixed = [&](double value) {
        std::snprintf(number, sizeof number, "%.4f", value);
        return std::string(number);
    };
    for (const RowCoverage& row : rows) {
        std::snprintf(number, sizeof number, "%g", row.row);
        out << number << ',' << (row.scene ? 1 : 0) << ',';
        if (row.shot) {
            out << row.shot->from << '-' << row.shot->to << ',';
            for (std::size_t s = 0; s < row.shot->subjects.size(); ++s)
                out << (s ? " " : "") << row.shot->subjects[s];
        } else {
            // This comma and the next leave both the shot and the subject field empty.
            out << ',';
        }
        out << ',' << fixed(row.subjectShare) << ',' << fixed(row.lit) << ',' << fixed(row.karaokeHidden)
            << ',' << (row.scene ? fixed(row.clearance) : "") << ',';
        for (std::size_t f = 0; f < row.flags.size(); ++f) out << (f ? " " : "") << row.flags[f];
        // A row without shares still gets a comma for each object, which keeps the columns
        // aligned.
        for (std::size_t i = 0; i < names.columns.size(); ++i)
            out << ',' << (i < row.shares.size() ? fixed(row.shares[i]) : "");
        out << '\n';
    }
}

// Lists the flagged rows, then for each shot the row where its subjects take the least of the
// screen.
void writeCoverageSummary(std::ostream& out, const std::vector<RowCoverage>& rows,
                          const Storyboard& storyboard)
{
    int flagged = 0;
    for (const RowCoverage& row : rows) {
        if (row.flags.empty()) continue;
        ++flagged;
        out << "flagged row " << row.row << ":";
        for (const std::string& flag : row.flags) out << ' ' << flag;
        char shares[64];
        std::snprintf(shares, sizeof shares, " (subject %.1f%%, lit %.1f%%)", row.subjectShare * 100,
                      row.lit * 100);
        out << shares << '\n';
    }
    out << flagged << " flagged of " << rows.size() << " rows\n";
    // Rows are matched to shots by address, so they must have been measured with this same
    // storyboard, still in place. On equal shares the earlier row stays.
    for (const Shot& shot : storyboard.shots()) {
        const RowCoverage* lowest = nullptr;
        for (const RowCoverage& row : rows)
            if (row.scene && row.shot == &shot && (!lowest || row.subjectShare < lowest->subjectShare))
                lowest = &row;
        // A shot with no measured scene row gets no line.
        if (!lowest) continue;
        char line[160];
        // The blanks are as wide as " (sparse)", so the figures line up.
        std::snprintf(line, sizeof line, "shot %4d-%4d%s lowest subject share %5.1f%% at row %g", shot.from,
                      shot.to, shot.sparse ? " (sparse)" : "         ", lowest->subjectShare * 100,
                      lowest->row);
        out << line << "  [";
        for (std::size_t s = 0; s < shot.subjects.size(); ++s) out << (s ? ", " : "") << shot.subjects[s];
        out << "]\n";
    }
}
