/*
 * Paints a ShowReport as one wide picture: lanes for shots, motion, picture changes, subjects and
 * loudness above a common row axis. drawReportStrip makes the image and a Plot, which maps rows to
 * x for all the lanes, then calls the drawing functions one after another. They share nothing but
 * that image, and later ones paint over earlier ones, so their order decides what stays visible.
 */
#include "report/ReportStrip.h"

#include "facts/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The margins leave 2270 pixels for the plot; the lane names on the left have to fit into 110.
constexpr int width = 2400, left = 110, right = 20;
constexpr int plotWidth = width - left - right;

// The lanes, top to bottom.
constexpr int legendTop = 8, sectionTop = 40, shotTop = 64, shotHeight = 44, motionTop = 118,
              motionHeight = 170, changeTop = 292, changeHeight = 16, subjectTop = 318, subjectHeight = 70,
              loudTop = 398, loudHeight = 110, axisTop = 516, height = 548;

// 170 pixels for 8 units, so one unit of motion is a little over 21 pixels high.
constexpr double topMotion = 8.0;  // luma difference a row at the motion lane's top
constexpr double topSubject = 0.5;
constexpr double quietLufs = -26.0, loudLufs = -10.0;  // a loudness unit is 7 pixels
constexpr int longStillBeats = 16;                     // four bars

constexpr Color background{24, 20, 37, 255}, grid{70, 64, 90, 255}, label{200, 196, 215, 255},
    moving{0, 200, 230, 255}, still{230, 50, 60, 255}, changeColour{255, 255, 255, 255},
    subjectColour{120, 220, 90, 255}, loudColour{250, 190, 40, 255}, sectionColour{230, 90, 230, 255},
    shotA{60, 56, 90, 255}, shotB{84, 78, 120, 255}, sparseShot{40, 36, 56, 255}, asleep{90, 30, 48, 255};

// Maps the report's rows to pixels and paints on a strip it does not own. `last` must be greater
// than `first`, or x() would divide by zero.
struct Plot {
    Image* strip;
    double first;
    double last;

    int x(double row) const
    {
        // Rows outside the span land on its edge. For a span of 0 to 1000, row 250 gives 110 + 567
        // = 677 and row 1200 gives 2380, the right end.
        const double clipped = std::clamp(row, first, last);
        return left + static_cast<int>((clipped - first) / (last - first) * plotWidth);
    }
    // At least one pixel, so that very short stretches still show.
    int span(double from, double to) const { return std::max(1, x(to) - x(from)); }
    void text(const std::string& words, int px, int py, int size, Color colour) const
    {
        ImageDrawText(strip, words.c_str(), px, py, size, colour);
    }
};

void drawLaneNames(const Plot& plot)
{
    plot.text("shots", 8, shotTop + 14, 16, label);
    plot.text("motion", 8, motionTop + motionHeight / 2 - 8, 16, label);
    plot.text("a row", 8, motionTop + motionHeight / 2 + 10, 10, label);
    plot.text("changes", 8, changeTop, 16, label);
    plot.text("subject", 8, subjectTop + subjectHeight / 2 - 8, 16, label);
    plot.text("loudness", 8, loudTop + loudHeight / 2 - 8, 16, label);
    plot.text("LUFS a bar", 8, loudTop + loudHeight / 2 + 10, 10, label);
}

void drawLegend(const Plot& plot)
{
    int x = left;
    const auto item = [&](const char* words, Color colour) {
        plot.text(words, x, legendTop, 20, colour);
        // Items follow one another by their measured width, so a longer wording pushes the later
        // ones to the right.
        x += MeasureText(words, 20) + 30;
    };
    item("motion a beat", moving);
    item("still beat", still);
    item("still over four bars", Color{200, 90, 110, 255});
    item("sharp change", changeColour);
    item("subjects' share of the screen", subjectColour);
    item("loudness a bar", loudColour);
    item("section of the tune", sectionColour);
    item("unanswered section change", still);
}

void drawShots(const Plot& plot, const ShowReport& report)
{
    int n = 0;
    for (const Shot& shot : report.storyboard.shots()) {
        // A shot that merely touches the edge of the span is left out too.
        if (shot.to <= plot.first || shot.from >= plot.last) continue;
        const double from = std::max<double>(shot.from, plot.first),
                     to = std::min<double>(shot.to, plot.last);
        // n advances for shots that are not sparse, so the two shades keep alternating across a
        // sparse one between them.
        const Color colour = shot.sparse ? sparseShot : (n++ % 2 ? shotB : shotA);
        ImageDrawRectangle(plot.strip, plot.x(from), shotTop, plot.span(from, to), shotHeight, colour);
        // front() requires that a shot has at least one subject.
        std::string name = shot.subjects.front();
        // The name loses letters from its end until it fits, and disappears altogether in a very
        // narrow shot.
        const int room = plot.span(from, to) - 6;
        while (!name.empty() && MeasureText(name.c_str(), 10) > room) name.pop_back();
        plot.text(name, plot.x(from) + 3, shotTop + 4, 10, label);
        // The shot's real first row, even where its box is cut at the start of the span.
        plot.text(std::to_string(shot.from), plot.x(from) + 3, shotTop + 28, 10, label);
    }
}

// Still runs of more than four bars get a red ground along their whole length.
void drawLongStillRuns(const Plot& plot, const ShowReport& report)
{
    std::size_t run = 0;
    // Goes one step past the last beat, which counts as not still, so a run reaching the end is
    // closed as well. The size test comes first to keep that step from indexing.
    for (std::size_t b = 0; b <= report.beats.size(); ++b) {
        const bool still =
            b < report.beats.size() && report.beats[b].scene && !report.beats[b].moves(report.limits);
        if (still) {
            ++run;
            continue;
        }
        // 16 still beats are not marked, 17 are. If beats 3 to 19 are still, the run closes at b =
        // 20 and 20 - 17 gives back beat 3. A beat outside the scene ends a run here, unlike in
        // beatsMoving.
        if (run > longStillBeats) {
            const double from = report.beats[b - run].from, to = report.beats[b - 1].from + rowsPerBeat;
            ImageDrawRectangle(plot.strip, plot.x(from), motionTop, plot.span(from, to), motionHeight,
                               asleep);
        }
        run = 0;
    }
}

void drawMotion(const Plot& plot, const ShowReport& report)
{
    const int base = motionTop + motionHeight;
    // Goes first, as a ground under the grid and the bars.
    drawLongStillRuns(plot, report);
    ImageDrawLine(plot.strip, left, base, left + plotWidth, base, grid);
    for (double level = 2.0; level <= topMotion; level += 2.0) {
        // y grows downwards, so heights are taken off the base: level 2 is 42 pixels up.
        const int y = base - static_cast<int>(level / topMotion * motionHeight);
        ImageDrawLine(plot.strip, left, y, left + plotWidth, y, grid);
        plot.text(std::to_string(static_cast<int>(level)), left - 14, y - 5, 10, label);
    }
    for (const BeatFigures& beat : report.beats) {
        if (!beat.scene) continue;
        // A beat that runs past the end of the span is cut there.
        const double to = std::min(beat.from + rowsPerBeat, plot.last);
        // Motion above the lane's top is clipped to its full height, and a beat without motion
        // keeps a bar of one pixel so that its colour can be seen.
        const int h =
            std::max(1, static_cast<int>(std::min(beat.motion, topMotion) / topMotion * motionHeight));
        // One pixel narrower than the beat, which leaves a gap between neighbours. The colour
        // follows moves(), not the height of the bar.
        ImageDrawRectangle(plot.strip, plot.x(beat.from), base - h, std::max(1, plot.span(beat.from, to) - 1),
                           h, beat.moves(report.limits) ? moving : still);
    }
    // The still limit, drawn after the bars and half transparent so that they show through it.
    const int stillY = base - static_cast<int>(report.limits.still / topMotion * motionHeight);
    ImageDrawLine(plot.strip, left, stillY, left + plotWidth, stillY, Fade(still, 0.6f));
}

void drawChanges(const Plot& plot, const ShowReport& report)
{
    for (const PictureChange& change : report.changes) {
        const int x = plot.x(change.row);
        ImageDrawRectangle(plot.strip, x - 1, changeTop, 2, changeHeight, changeColour);
    }
}

void drawSubjects(const Plot& plot, const ShowReport& report)
{
    const int base = subjectTop + subjectHeight;
    ImageDrawLine(plot.strip, left, base, left + plotWidth, base, grid);
    for (const BeatFigures& beat : report.beats) {
        if (!beat.scene) continue;
        const double to = std::min(beat.from + rowsPerBeat, plot.last);
        // A share of 0.25 gives 35 of the 70 pixels, and 0.5 or more fills the lane. There is no
        // least height here: a beat whose share rounds down to nothing has no bar.
        const int h = static_cast<int>(std::min(beat.subjectShare, topSubject) / topSubject * subjectHeight);
        if (h > 0)
            ImageDrawRectangle(plot.strip, plot.x(beat.from), base - h,
                               std::max(1, plot.span(beat.from, to) - 1), h, subjectColour);
    }
    plot.text("50%", left - 34, subjectTop, 10, label);
}

void drawLoudness(const Plot& plot, const ShowReport& report)
{
    const int base = loudTop + loudHeight;
    const auto y = [&](double lufs) {
        // Clamped to the lane: -18 LUFS is halfway, 55 pixels up, and values beyond either end sit
        // on the edge.
        const double share = std::clamp((lufs - quietLufs) / (loudLufs - quietLufs), 0.0, 1.0);
        return base - static_cast<int>(share * loudHeight);
    };
    // Steps of 4 are exact in a double, so the loop does reach the top line at -10.
    for (double lufs = quietLufs; lufs <= loudLufs; lufs += 4.0) {
        ImageDrawLine(plot.strip, left, y(lufs), left + plotWidth, y(lufs), grid);
        plot.text(std::to_string(static_cast<int>(lufs)), left - 24, y(lufs) - 5, 10, label);
    }
    for (const BarLoudness& bar : report.bars) {
        // NaN marks a bar without a loudness. It would pass through the clamp and must not be cast
        // to int.
        if (std::isnan(bar.lufs)) continue;
        const double to = std::min(bar.to, plot.last);
        ImageDrawRectangle(plot.strip, plot.x(bar.from), y(bar.lufs),
                           std::max(1, plot.span(bar.from, to) - 1), base - y(bar.lufs), loudColour);
    }
}

// Labels take turns at two heights, so that close sections stay legible.
void drawSections(const Plot& plot, const ShowReport& report)
{
    int n = 0;
    for (const SectionMark& mark : report.sections) {
        // Sections exactly on either edge are still drawn and labelled, but the unanswered mark
        // below is kept for those strictly inside.
        if (mark.row < plot.first || mark.row > plot.last) continue;
        const int x = plot.x(mark.row);
        for (int y = sectionTop; y < axisTop; y += 6)
            ImageDrawLine(plot.strip, x, y, x, y + 3, sectionColour);
        // n counts the sections drawn, so labels alternate between y = 41 and y = 52 whatever was
        // skipped before.
        plot.text(mark.label, x + 3, sectionTop + 1 + 11 * (n++ % 2), 10, sectionColour);
        // A section change inside the span that the picture does not answer within a row.
        if (mark.row > plot.first && mark.row < plot.last && !changesNear(report, mark.row))
            ImageDrawTriangle(
                plot.strip, Vector2{static_cast<float>(x), static_cast<float>(changeTop)},
                Vector2{static_cast<float>(x - 6), static_cast<float>(changeTop + changeHeight)},
                Vector2{static_cast<float>(x + 6), static_cast<float>(changeTop + changeHeight)}, still);
    }
}

void drawAxis(const Plot& plot)
{
    // The first multiple of 128 at or after the start: 300 gives 384.
    const int first = static_cast<int>(std::ceil(plot.first / 128.0)) * 128;
    for (int row = first; row <= plot.last; row += 128) {
        const int x = plot.x(row);
        ImageDrawLine(plot.strip, x, axisTop, x, axisTop + 6, label);
        // Every second tick is numbered: 384 gets a bare tick, 512 its number.
        if (row % 256 == 0) plot.text(std::to_string(row), x - 12, axisTop + 10, 16, label);
    }
    plot.text("row", width - right - 30, axisTop + 10, 16, label);
}

}  // namespace

// The caller owns the returned image and has to unload it.
Image drawReportStrip(const ShowReport& report)
{
    Image strip = GenImageColor(width, height, background);
    const double first = report.settings.from;
    // Keeps the span at least one row long even when the settings give an empty one, as Plot::x
    // divides by its length. The Plot points at the local strip and must not outlive this call.
    const Plot plot{&strip, first, std::max(report.settings.to, first + 1.0)};
    drawLegend(plot);
    drawLaneNames(plot);
    drawShots(plot, report);
    drawMotion(plot, report);
    drawChanges(plot, report);
    drawSubjects(plot, report);
    drawLoudness(plot, report);
    // Comes after the lanes, so that the dashed lines and the marks of unanswered changes are not
    // covered by bars.
    drawSections(plot, report);
    drawAxis(plot);
    return strip;
}
