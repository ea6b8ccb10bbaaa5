// Renders frames of the intro to PNG files, off screen, exactly as the intro
// shows them at the given rows.
//   orvalle34-frame --row R [--row R ...] [--size WxH] --out DIR
//   orvalle34-frame --sheet FROM:TO:STEP [--size WxH] --out FILE.png
//   orvalle34-frame --coverage FROM:TO:STEP [--storyboard FILE] --out DIR
#include "cli/ToolOptions.h"
#include "driver/StartupFailure.h"
#include "offscreen/ContactSheet.h"
#include "offscreen/Coverage.h"
#include "offscreen/CoverageChart.h"
#include "offscreen/FrameGrabber.h"
#include "offscreen/PngBytes.h"
#include "offscreen/SmallFrames.h"
#include "output/OutputCheck.h"
#include "output/WholeFile.h"
#include "sync/RowArgument.h"
#include "sync/ShowEnd.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The build points this at the source tree's storyboard.
#ifndef ORV_STORYBOARD
#define ORV_STORYBOARD "data/storyboard.txt"
#endif

namespace {

// Rows FROM + i x STEP for i = 0 .. count - 1, the last one at most TO.
struct SheetRange {
    double from = 0.0;
    double step = 0.0;
    // parseRange leaves this at 1 or more, and last() needs that: a count of 0 would give the row
    // one step before `from`.
    long count = 0;

    // Multiplies instead of adding `step` over and over, so rounding errors do not pile up along a
    // long range. From 8 with step 0.5, i = 3 gives 9.5.
    double row(long i) const { return from + static_cast<double>(i) * step; }
    double last() const { return row(count - 1); }
};

// More rows than anyone looks at in one sheet or report; a smaller step
// would only grow memory without end.
constexpr long maximumRows = 10000;

// parseSheet works out the capacity with this and writeSheet lays the sheet out with it; the two
// must agree or the height check means nothing.
constexpr int sheetColumns = 8;

// Once parseArguments returns, exactly one of `rows`, `sheet` and `coverage` is filled, and that
// choice is the mode of the run. `out` is a file for a sheet and a directory for the other two.
struct Arguments {
    // Kept as typed, because the text becomes part of the file name; writeRows turns it into a
    // number again.
    std::vector<std::string> rows;
    std::optional<SheetRange> sheet;
    std::optional<SheetRange> coverage;
    std::string storyboard = ORV_STORYBOARD;
    std::optional<FrameSize> size;  // drawn straight at this size instead of 1920 x 1080
    std::string out;
};

using Grab = std::function<std::optional<Image>(double row)>;

const char* usage = "usage: orvalle34-frame --row R [--row R ...] [--size WxH] --out DIR\n"
                    "       orvalle34-frame --sheet FROM:TO:STEP [--size WxH] --out FILE.png\n"
                    "       orvalle34-frame --coverage FROM:TO:STEP [--storyboard FILE] --out DIR\n";

// FROM:TO:STEP, each part a row; FROM and the last row inside the show.
SheetRange parseRange(const std::string& text, double endRow)
{
    const auto colon1 = text.find(':');
    const auto colon2 = colon1 == std::string::npos ? colon1 : text.find(':', colon1 + 1);
    // A missing colon does no harm here: npos + 1 wraps round to 0, so substr stays within the
    // text, and the colon2 test below rejects the range whatever the parts gave.
    const auto part = [&](std::size_t from, std::size_t to) { return readRow(text.substr(from, to - from)); };
    const std::optional<double> from = part(0, colon1);
    const std::optional<double> to = part(colon1 + 1, colon2);
    const std::optional<double> step = part(colon2 + 1, std::string::npos);
    // The step is tested as "not above zero", which turns away NaN as well as zero and negative
    // steps. FROM equal to TO is allowed and gives one row.
    if (colon2 == std::string::npos || !from || !to || !step || !(*step > 0.0) || *to < *from)
        throw std::invalid_argument("not a FROM:TO:STEP range: " + text);
    // Whole steps that fit between the ends. 0:100:30 gives floor(3.33) = 3, so four rows: 0, 30,
    // 60 and 90. TO itself is a row only when a step lands on it.
    const double spans = std::floor((*to - *from) / *step);
    // Also true for NaN and infinity, so the cast to long below only meets values it can hold.
    if (!(spans < maximumRows))
        throw std::invalid_argument("more than " + std::to_string(maximumRows) + " rows in " + text);
    const SheetRange range{*from, *step, static_cast<long>(spans) + 1};
    requireShownRow(range.row(0), endRow);
    // Checks the last row drawn and not TO, so TO may lie past the end of the show if no step
    // reaches there. Rows only grow with i, so the two ends cover those between.
    requireShownRow(range.last(), endRow);
    return range;
}

// A sheet's picture has a height limit; the frames beyond it would be drawn for nothing.
SheetRange parseSheet(const std::string& text, double endRow)
{
    const SheetRange range = parseRange(text, endRow);
    const long capacity = contactSheetCapacity(sheetColumns);
    if (range.count > capacity)
        throw std::invalid_argument(text + " gives " + std::to_string(range.count) +
                                    " frames; a sheet holds " + std::to_string(capacity) + " (" +
                                    std::to_string(maximumSheetHeight) +
                                    " pixels tall): take a larger step or a shorter span");
    return range;
}

// Throws std::invalid_argument with a message for the user.
Arguments parseArguments(int argc, char** argv)
{
    Arguments arguments;
    const double endRow = showEndRow();
    for (const auto& [option, value] :
         readOptions(argc, argv, {"--row", "--sheet", "--coverage", "--storyboard", "--size", "--out"})) {
        if (option == "--row") {
            // Called for its check alone; the number is dropped and the text kept. Repeated rows
            // add up, while the other options overwrite what was there.
            parseShownRow(value, endRow);
            arguments.rows.push_back(value);
        } else if (option == "--sheet") {
            arguments.sheet = parseSheet(value, endRow);
        } else if (option == "--coverage") {
            arguments.coverage = parseRange(value, endRow);
        } else if (option == "--storyboard") {
            arguments.storyboard = value;
        } else if (option == "--size") {
            arguments.size = parseFrameSize(value, smallestFrame, FrameSize{});
        } else {
            // Takes whatever has no branch above, which is now just --out. An option added to the
            // list without its own branch would end up here as the output path.
            arguments.out = value;
        }
    }
    if (arguments.out.empty()) throw std::invalid_argument("--out is missing");
    // Each term counts as 0 or 1, so several --row options are still one mode. Two rows and a
    // sheet make 2 and are refused, as is 0 when none is given.
    const int modes = !arguments.rows.empty() + arguments.sheet.has_value() + arguments.coverage.has_value();
    if (modes != 1) throw std::invalid_argument("give one of --row, --sheet and --coverage");
    // Coverage measures through the FrameGrabber itself, not through the sized grab, so a size
    // would have no effect there.
    if (arguments.size && arguments.coverage)
        throw std::invalid_argument("--size goes with --row and --sheet");
    return arguments;
}

// Used both by checkOutputs and by writeRows, so the path checked is the path written. Row text
// "64" with --out shots gives shots/row-64.png; the same text given twice names the same file.
std::string rowPath(const Arguments& arguments, const std::string& row)
{
    return arguments.out + "/row-" + row + ".png";
}

// This and the chart's path below are likewise shared by the check and the writing.
std::string coverageTablePath(const Arguments& arguments)
{
    return arguments.out + "/coverage.csv";
}

std::string coverageChartPath(const Arguments& arguments)
{
    return arguments.out + "/coverage.png";
}

// Every file the run will write, checked before the first frame is drawn.
// Throws std::runtime_error saying why one cannot be written.
void checkOutputs(const Arguments& arguments)
{
    // For a sheet `out` is the file itself, and its directory must already exist; the other modes
    // create theirs below.
    if (arguments.sheet) return checkOutputFile(arguments.out);
    std::error_code error;
    // A directory that is already there is no error. One made here stays even if the run fails
    // later.
    std::filesystem::create_directories(arguments.out, error);
    if (error) throw std::runtime_error("cannot write to " + arguments.out + ": " + error.message());
    if (arguments.coverage) {
        checkOutputFile(coverageTablePath(arguments));
        checkOutputFile(coverageChartPath(arguments));
    }
    // Does nothing in coverage mode, where `rows` is empty.
    for (const std::string& row : arguments.rows) checkOutputFile(rowPath(arguments, row));
}

// Finishes one row before starting the next, so one frame is held at a time and the files already
// written stay when a later row fails. Returns the exit status.
int writeRows(const Grab& grab, const Arguments& arguments)
{
    for (const std::string& row : arguments.rows) {
        // Dereferenced without a test because parseArguments has already put this same text
        // through parseShownRow.
        std::optional<Image> frame = grab(*readRow(row));
        if (!frame) {
            std::cerr << "orvalle34-frame: the show has ended before row " << row << '\n';
            return 1;
        }
        const std::string path = rowPath(arguments, row);
        const std::string png = pngBytes(*frame);
        // Freed before the write, which can throw: an Image is a plain raylib struct that does not
        // free its pixels itself.
        UnloadImage(*frame);
        writeWholeFile(path, png);
        std::cout << path << '\n';
    }
    return 0;
}

// Collects the shrunken frames in row order, then joins them into one picture. Progress goes to
// stderr, so stdout carries just the path of the finished file.
int writeSheet(const Grab& grab, const Arguments& arguments)
{
    const SheetRange& range = *arguments.sheet;
    std::vector<Thumbnail> thumbnails;
    for (long i = 0; i < range.count; ++i) {
        const double row = range.row(i);
        std::optional<Image> frame = grab(row);
        // An early end of the show is not a failure here, unlike in writeRows: the sheet is made
        // from the frames so far.
        if (!frame) break;
        // A fifth of 1920 x 1080 each way. Shrinking at once, in place, means the frames waiting
        // for the sheet take little memory.
        ImageResize(&*frame, 384, 216);
        char label[32];
        // %g drops trailing zeros: 64.0 becomes "row 64" and 9.5 becomes "row 9.5".
        std::snprintf(label, sizeof label, "row %g", row);
        // The list now holds the frame's pixels; they are freed below, after the sheet has been
        // made from them.
        thumbnails.push_back({*frame, label});
        std::cerr << "\rrow " << row << " of " << range.last() << std::flush;
    }
    std::cerr << '\n';
    Image sheet = makeContactSheet(thumbnails, sheetColumns);
    for (Thumbnail& thumbnail : thumbnails) UnloadImage(thumbnail.image);
    const std::string png = pngBytes(sheet);
    UnloadImage(sheet);
    writeWholeFile(arguments.out, png);
    std::cout << arguments.out << '\n';
    return 0;
}

// Measures each row in order, then makes a table and a chart from the same results. It takes the
// FrameGrabber itself because CoverageMeter is built on it.
int writeCoverage(FrameGrabber& grabber, const Storyboard& storyboard, const Arguments& arguments)
{
    const SheetRange& range = *arguments.coverage;
    CoverageMeter meter(grabber, storyboard);
    std::vector<RowCoverage> rows;
    for (long i = 0; i < range.count; ++i) {
        rows.push_back(meter.measure(range.row(i)));
        std::cerr << "\rrow " << range.row(i) << " of " << range.last() << std::flush;
    }
    std::cerr << '\n';

    const std::string table = coverageTablePath(arguments);
    std::ostringstream tableText;
    writeCoverageTable(tableText, meter.names(), rows);
    const std::string chartPath = coverageChartPath(arguments);
    Image chart = drawCoverageChart(rows, storyboard, CoverageLimits{});
    const std::string png = pngBytes(chart);
    UnloadImage(chart);
    // Both files are complete under their hidden names before either is renamed. If the disk fills
    // during the chart, the destructors remove the partial files and an earlier pair of reports
    // stays as it was.
    WholeFile tableFile(table, tableText.str());
    WholeFile chartFile(chartPath, png);
    tableFile.commit();
    chartFile.commit();
    // Printed after both commits, so a summary on stdout means the files are in place.
    writeCoverageSummary(std::cout, rows, storyboard);
    std::cout << table << '\n' << chartPath << '\n';
    return 0;
}

}  // namespace

// Goes from cheap to costly: arguments, storyboard, output paths, and only then the grabber and
// the drawing, so a mistake in the first three costs no rendering. A storyboard that cannot be
// read ends with status 2, the other failures caught here with 1.
int main(int argc, char** argv)
{
    std::variant<Arguments, int> commandLine;
    try {
        commandLine = readCommandLine(argc, argv, {"orvalle34-frame", usage},
                                      [&] { return parseArguments(argc, argv); });
    } catch (const std::runtime_error& error) {  // the track table cannot say where the show ends
        std::cerr << "orvalle34-frame: " << error.what() << '\n';
        return 1;
    }
    // An int in place of Arguments means the run is already over, with that exit status.
    if (const int* status = std::get_if<int>(&commandLine)) return *status;
    const Arguments& arguments = std::get<Arguments>(commandLine);
    std::optional<Storyboard> storyboard;
    try {
        if (arguments.coverage) storyboard = Storyboard::read(arguments.storyboard);
    } catch (const std::runtime_error& error) {
        std::cerr << "orvalle34-frame: " << error.what() << '\n';
        return 2;
    }
    try {
        checkOutputs(arguments);
    } catch (const std::runtime_error& error) {
        std::cerr << "orvalle34-frame: " << error.what() << '\n';
        return 1;
    }
    return runReportingStartupFailures([&] {
        FrameGrabber grabber;
        // Declared after the grabber it is built on, so it is destroyed first.
        std::optional<SmallFrames> small;
        if (arguments.size) small.emplace(grabber, *arguments.size);
        // Holds references to both locals and must not outlive this lambda. Without --size it
        // grabs straight from the grabber.
        const Grab grab = [&](double row) { return small ? small->grab(row) : grabber.grab(row); };
        // Begins after the grabber and `small` are built, so what their construction throws passes
        // on to runReportingStartupFailures instead of being caught here.
        try {
            // The storyboard is set exactly when coverage was asked for, so the dereference holds.
            if (arguments.coverage) return writeCoverage(grabber, *storyboard, arguments);
            return arguments.sheet ? writeSheet(grab, arguments) : writeRows(grab, arguments);
        } catch (const std::runtime_error& error) {  // a file that could not be written whole
            std::cerr << "orvalle34-frame: " << error.what() << '\n';
            return 1;
        }
    });
}
