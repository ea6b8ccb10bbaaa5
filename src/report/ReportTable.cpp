/*
 * Prints a finished ShowReport as text, either as aligned tables for reading or as comma-separated
 * rows, one per frame. No frame is drawn here: the figures come from the report, and small helpers
 * turn rows into bars and beats, shots into names and changes into short text. The reading version
 * runs from beats through section means and section changes to totals. Each part scans the report
 * afresh, so none depends on another having run.
 */
#include "report/ReportTable.h"

#include "facts/Timeline.h"
#include "report/JuryFigures.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr int rowsPerBar = 4 * rowsPerBeat;
constexpr int firstBarRow = 16;

std::string format(const char* pattern, auto... values)
{
    // The result holds at most 255 characters, since snprintf cuts off what does not fit. The
    // values go through C varargs, so strings must be passed as c_str().
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// "bar.beat", bar 0 starting at row 16, beats counted from 1.
std::string barAndBeat(double row)
{
    // Both steps round down rather than towards zero, so rows before row 16 count backwards
    // properly. Row 16 gives "0.1", five beats later gives beats 5, bar 1 and "1.2", and one beat
    // before row 16 gives beats -1, bar -1 and "-1.4".
    const int beats = static_cast<int>(std::floor((row - firstBarRow) / rowsPerBeat));
    const int bar = static_cast<int>(std::floor(static_cast<double>(beats) / 4));
    return format("%d.%d", bar, beats - 4 * bar + 1);
}

std::string shotName(const ShowReport& report, int shot)
{
    // A beat outside every shot carries -1, which must not reach the index below.
    if (shot < 0) return "";
    const Shot& s = report.storyboard.shots()[shot];
    std::string name = format("%d-%d", s.from, s.to);
    for (std::size_t i = 0; i < s.subjects.size(); ++i) name += (i ? ", " : " ") + s.subjects[i];
    return name;
}

// "ROW:SIZE", or "FROM-UNTIL:SIZE" for a sharp move.
std::string describe(const PictureChange& change)
{
    // With a difference of 7.6, a change at row 100 alone reads "100:8", and one going on until
    // row 102 reads "100-102:8".
    if (change.until > change.row) return format("%g-%g:%.0f", change.row, change.until, change.difference);
    return format("%g:%.0f", change.row, change.difference);
}

void writeBeats(std::ostream& out, const ShowReport& report)
{
    out << "   row  bar.beat  motion        changes (row:size)   subject  bar LUFS  section / shot\n";
    // A shot is named on the first beat that has it and not repeated while it lasts. Starting at
    // -1 keeps leading beats without a shot unnamed.
    int lastShot = -1;
    for (const BeatFigures& beat : report.beats) {
        std::string changes;
        for (const PictureChange& change : beat.changes) changes.append(" ").append(describe(change));
        std::string notes;
        for (const std::string& section : beat.sections) notes.append("[").append(section).append("] ");
        if (beat.shot != lastShot) notes += shotName(report, beat.shot);
        lastShot = beat.shot;
        // One frame outside the scene is enough to make the whole beat count as outside it, so
        // motion and subject share print as dashes and the changes column stays blank.
        if (!beat.scene) {
            out << format("%6g  %8s       -  %22s         -  %8.1f  %s\n", beat.from,
                          barAndBeat(beat.from).c_str(), "", beat.loudness, notes.c_str());
            continue;
        }
        out << format("%6g  %8s  %6.2f %-5s %-22s %6.1f%%  %8.1f  %s\n", beat.from,
                      barAndBeat(beat.from).c_str(), beat.motion, beat.moves(report.limits) ? "" : "still",
                      changes.c_str(), beat.subjectShare * 100, beat.loudness, notes.c_str());
    }
}

void writeSections(std::ostream& out, const ShowReport& report)
{
    out << "\nsection          rows       beats  motion  moving  longest still  changes  LUFS\n";
    for (std::size_t m = 0; m < report.sections.size(); ++m) {
        const double from = report.sections[m].row;
        const double to = report.sectionEnd(m);
        double motion = 0.0;
        int beats = 0, moving = 0, changes = 0;
        // These start crossed, past the end and at 0, so that the first beat counted sets both.
        std::size_t first = report.beats.size(), last = 0;
        for (std::size_t b = 0; b < report.beats.size(); ++b) {
            const BeatFigures& beat = report.beats[b];
            // A beat belongs to the section in which it starts, even if it runs on into the next
            // one. Beats outside the scene stay out of the means.
            if (!beat.scene || beat.from < from || beat.from >= to) continue;
            first = std::min(first, b);
            last = b;
            motion += beat.motion;
            ++beats;
            moving += beat.moves(report.limits);
            changes += static_cast<int>(beat.changes.size());
        }
        // Without scene beats the means would divide by zero and the range from first to last
        // would mean nothing, so the section gets no line.
        if (beats == 0) continue;
        // The still run is counted in beats with `last` included, and a quarter of it is bars: 6
        // beats print as 1.5 bars.
        out << format("%-14s %5g-%-5g %5d  %6.2f  %5.0f%%  %6.1f bars  %7d  %5.1f\n",
                      report.sections[m].label.c_str(), from, to, beats, motion / beats,
                      100.0 * moving / beats, longestStillRun(report, first, last) / 4.0, changes,
                      report.loudness.empty() ? NAN : report.loudness.over(from, to));
    }
}

void writeAnswers(std::ostream& out, const ShowReport& report)
{
    out << "\nsection change      nearest picture change (row:size)\n";
    for (const SectionMark& mark : report.sections) {
        // A mark on the end row has a picture change to compare with when the frame there was
        // drawn too, which drewEnd records.
        const bool atEnd = mark.row == report.settings.to && report.drewEnd;
        // A mark on the first row is skipped because no frame before it was compared.
        if (mark.row <= report.settings.from || (mark.row >= report.settings.to && !atEnd)) continue;
        const PictureChange* nearest = nullptr;
        double distance = 0.0;
        for (const PictureChange& change : report.changes) {
            // The distance is signed: positive when the picture changes after the mark, negative
            // when it has finished changing before it, 0 when the mark falls inside a sharp move.
            // For a mark at row 64, a change at 66 gives +2 and one from 60 to 61 gives -3.
            const double away = change.near(mark.row, 0.0) ? 0.0
                                : mark.row < change.row    ? change.row - mark.row
                                                           : change.until - mark.row;
            // The strict comparison keeps the earlier entry when two changes are equally far away.
            if (!nearest || std::abs(away) < std::abs(distance)) {
                nearest = &change;
                distance = away;
            }
        }
        if (nearest)
            out << format("%6g %-12s %-18s %+6g rows  %s\n", mark.row, mark.label.c_str(),
                          describe(*nearest).c_str(), distance,
                          changesNear(report, mark.row) ? "answered" : "NOT ANSWERED within a row");
        else
            out << format("%6g %-12s none                              NOT ANSWERED within a row\n", mark.row,
                          mark.label.c_str());
    }
}

void writeTotals(std::ostream& out, const ShowReport& report)
{
    int beats = 0, moving = 0;
    for (const BeatFigures& beat : report.beats) {
        if (!beat.scene) continue;
        ++beats;
        moving += beat.moves(report.limits);
    }
    // Passing the beat count as `last` is allowed, as longestStillRun stops at the end of the
    // beats. Without scene beats the share prints as 0 instead of dividing by zero.
    out << format("\n%d of %d scene beats move (%.0f%%); longest still run %.1f bars; %zu picture changes\n",
                  moving, beats, beats ? 100.0 * moving / beats : 0.0,
                  longestStillRun(report, 0, report.beats.size()) / 4.0, report.changes.size());
    out << format(
        "frames %dx%d every %g rows; still below %g a row, a change from %g (mean luma difference)\n",
        report.settings.width, report.settings.height, report.settings.step, report.limits.still,
        report.limits.change);
    out << '\n';
    for (const std::string& line : juryLines(report)) out << line << '\n';
}

}  // namespace

void writeReportTable(std::ostream& out, const ShowReport& report)
{
    writeBeats(out, report);
    writeSections(out, report);
    writeAnswers(out, report);
    writeTotals(out, report);
}

void writeSampleTable(std::ostream& out, const ShowReport& report)
{
    out << "row,scene,difference,subject_share,black_share,nearest_in_sizes,facts_px";
    for (const std::string& column : report.names.columns) out << ',' << column;
    out << '\n';
    for (const FrameSample& sample : report.samples) {
        out << format("%g,%d,%.3f,%.4f,%.4f,%.4f,%.1f", sample.row, sample.scene ? 1 : 0, sample.difference,
                      sample.subjectShare, sample.blackShare, sample.nearest, sample.factsPixels);
        // Frames outside the scene have no shares. Their cells stay empty rather than 0, and the
        // commas are still written so that the columns line up.
        for (std::size_t i = 0; i < report.names.columns.size(); ++i)
            out << (i < sample.shares.size() ? format(",%.4f", sample.shares[i]) : ",");
        out << '\n';
    }
}
