// Measures the show beat by beat, from small frames drawn off screen and from
// the tune, and shows where it sleeps: a table and one timeline strip.
//   orvalle34-report [--from ROW] [--to ROW] [--step ROWS] [--size WxH] [--out DIR]
#include "assets/EmbeddedFile.h"
#include "facts/Timeline.h"
#include "capture/TuneFile.h"
#include "cli/ToolOptions.h"
#include "driver/StartupFailure.h"
#include "offscreen/PngBytes.h"
#include "offscreen/SmallFrames.h"
#include "output/OutputCheck.h"
#include "output/WholeFile.h"
#include "report/ReportStrip.h"
#include "report/ReportTable.h"
#include "report/ShowReport.h"
#include "sync/RowArgument.h"
#include "sync/ShowEnd.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <variant>

// The build points these at the source tree's data and its own output.
#ifndef ORV_STORYBOARD
#define ORV_STORYBOARD "data/storyboard.txt"
#endif
#ifndef ORV_SCORE_DIR
#define ORV_SCORE_DIR "data/score"
#endif
#ifndef ORV_REPORT_DIR
#define ORV_REPORT_DIR "report"
#endif

namespace {

const char* usage =
    "usage: orvalle34-report [--from ROW] [--to ROW] [--step ROWS] [--size WxH] [--out DIR]\n";

// More frames than a report is worth waiting for (the whole show at the
// default step is about 5900); a smaller step would only grow memory.
constexpr long maximumFrames = 100000;

// A figure as the user would write it: 1e-09, 600, 2927.5.
std::string value(double number)
{
    std::ostringstream text;
    text << number;
    return text.str();
}

struct Arguments {
    ReportSettings settings;
    std::string out = ORV_REPORT_DIR;
};

// Rows, read as every tool reads them.
double parseRows(const std::string& option, const std::string& text)
{
    const std::optional<double> rows = readRow(text);
    if (!rows) throw std::invalid_argument(option + " needs rows, not " + text);
    return *rows;
}

// Throws std::invalid_argument with a message for the user.
Arguments parseArguments(int argc, char** argv)
{
    Arguments arguments;
    arguments.settings.to = showEndRow();
    for (const auto& [option, value] :
         readOptions(argc, argv, {"--from", "--to", "--step", "--size", "--out"})) {
        if (option == "--from") {
            arguments.settings.from = parseRows(option, value);
        } else if (option == "--to") {
            arguments.settings.to = parseRows(option, value);
        } else if (option == "--step") {
            arguments.settings.step = parseRows(option, value);
        } else if (option == "--size") {
            const FrameSize size = parseFrameSize(value, smallestFrame, FrameSize{});
            arguments.settings.width = size.width;
            arguments.settings.height = size.height;
        } else {
            arguments.out = value;
        }
    }
    const ReportSettings& s = arguments.settings;
    if (s.from < 0.0 || s.to <= s.from || s.to > showEndRow())
        throw std::invalid_argument("the rows must run forwards within the show (0 to " +
                                    std::to_string(static_cast<int>(showEndRow())) + ")");
    if (!(s.step > 0.0 && s.step <= 8.0))
        throw std::invalid_argument("--step must be above 0 and at most a beat (8)");
    // Rows are from + i * step: a step lost in the rounding of the last row
    // draws the same frame for ever.
    if (!(s.to - s.step < s.to))
        throw std::invalid_argument("--step " + value(s.step) + " does not move the row at " + value(s.to));
    if (const double frames = std::ceil((s.to - s.from) / s.step); !(frames <= maximumFrames))
        throw std::invalid_argument("--step " + value(s.step) + " gives " + value(frames) + " frames from " +
                                    value(s.from) + " to " + value(s.to) + "; the report draws at most " +
                                    std::to_string(maximumFrames) + ": take a larger step or a shorter span");
    return arguments;
}

struct ReportFiles {
    std::string table;
    std::string samples;
    std::string strip;
};

ReportFiles reportFilesIn(const std::string& out)
{
    return {out + "/report.txt", out + "/frames.csv", out + "/report.png"};
}

// The report is written only after minutes of measuring: a directory or a
// name that cannot take it is found first. Throws std::runtime_error saying why.
void checkOutputs(const std::string& out)
{
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) throw std::runtime_error("cannot write to " + out + ": " + error.message());
    const ReportFiles files = reportFilesIn(out);
    for (const std::string& file : {files.table, files.samples, files.strip}) checkOutputFile(file);
}

// The tune's loudness and strong changes, or none with a warning: the
// pictures' figures stand on their own.
struct TuneFigures {
    TuneLoudness loudness;
    std::vector<TuneChange> changes;
};

TuneFigures measureTune(const ReportSettings& settings)
{
    TuneFigures figures;
    try {
        const TuneFile tune(embedded_music, embedded_music_len);
        // The picture can answer the tune only while the scene plays.
        figures.changes = strongChangesOf(tune.path(), settings.from, std::min(settings.to, sceneEndRow()));
        figures.loudness = TuneLoudness::measure(tune.path());
    } catch (const std::runtime_error& error) {
        std::cerr << "orvalle34-report: no measure of the tune: " << error.what() << '\n';
    }
    return figures;
}

int writeReport(const Arguments& arguments)
{
    try {
        checkOutputs(arguments.out);
    } catch (const std::runtime_error& error) {
        std::cerr << "orvalle34-report: " << error.what() << '\n';
        return 1;
    }
    const Storyboard storyboard = Storyboard::read(ORV_STORYBOARD);
    std::vector<SectionMark> sections = readSections(ORV_SCORE_DIR);
    TuneFigures tune = measureTune(arguments.settings);
    SetTraceLogLevel(LOG_ERROR);  // the table goes to standard output
    FrameGrabber grabber;
    const double last = arguments.settings.to;
    const ShowReport report =
        measureShow(grabber, storyboard, std::move(sections), std::move(tune.loudness),
                    std::move(tune.changes), arguments.settings, ReportLimits{}, [&](double row) {
                        if (std::fmod(row, rowsPerBeat) == 0.0)
                            std::cerr << "\rrow " << row << " of " << last << std::flush;
                    });
    std::cerr << '\n';

    const ReportFiles files = reportFilesIn(arguments.out);
    std::ostringstream table;
    writeReportTable(table, report);
    std::ostringstream samples;
    writeSampleTable(samples, report);
    Image strip = drawReportStrip(report);
    const std::string png = pngBytes(strip);
    UnloadImage(strip);
    try {
        WholeFile tableFile(files.table, table.str());
        WholeFile samplesFile(files.samples, samples.str());
        WholeFile stripFile(files.strip, png);
        tableFile.commit();
        samplesFile.commit();
        stripFile.commit();
    } catch (const std::runtime_error& error) {
        std::cerr << "orvalle34-report: " << error.what() << '\n';
        return 1;
    }
    writeReportTable(std::cout, report);
    std::cout << files.table << '\n' << files.samples << '\n' << files.strip << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A track table that cannot say where the show ends, faults in the data
    // and in measuring end here with their message.
    return runReportingStartupFailures([&] {
        const std::variant<Arguments, int> commandLine = readCommandLine(
            argc, argv, {"orvalle34-report", usage}, [&] { return parseArguments(argc, argv); });
        if (const int* status = std::get_if<int>(&commandLine)) return *status;
        return writeReport(std::get<Arguments>(commandLine));
    });
}
