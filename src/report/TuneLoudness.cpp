/*
 * Runs ffmpeg's loudness meter over a tune and answers how loud a span of rows is. measure
 * collects the meter's text and hands it to parse, which fills two parallel vectors with window
 * end times and levels; over then averages the windows that fit the span.
 */
#include "report/TuneLoudness.h"

#include "capture/ChildProcess.h"
#include "facts/Timeline.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

constexpr double windowSeconds = 0.4;
constexpr double stepSeconds = 0.1;

}  // namespace

TuneLoudness TuneLoudness::measure(const std::string& path)
{
    // The filter argument reads pipe\\:1 after C++ unescaping; ffmpeg's two levels of filter
    // parsing strip the rest, as a bare colon would end the option.
    ChildProcess ffmpeg({"ffmpeg", "-hide_banner", "-nostats", "-v", "error", "-i", path, "-af",
                         "ebur128=metadata=1,ametadata=mode=print:key=lavfi.r128.M:file=pipe\\\\:1", "-f",
                         "null", "-"},
                        ChildProcess::Pipe::FromOutput);
    // Output is read before waiting, since a child blocked on a full pipe would not exit.
    const std::optional<std::string> output = ffmpeg.readOutput();
    const std::optional<int> status = ffmpeg.wait();
    if (!output || !status) throw std::runtime_error("the loudness measurement was interrupted");
    if (*status != 0) throw std::runtime_error("measuring the tune's loudness: " + ffmpeg.describe(*status));
    TuneLoudness loudness = parse(*output);
    if (loudness.empty()) throw std::runtime_error("ffmpeg measured no loudness in " + path);
    return loudness;
}

TuneLoudness TuneLoudness::parse(const std::string& meterOutput)
{
    TuneLoudness loudness;
    std::istringstream in(meterOutput);
    std::string line;
    // NaN means no time is pending: a level without its own time line is dropped, which keeps the
    // vectors equally long.
    double frameStart = NAN;
    while (std::getline(in, line)) {
        const auto time = line.find("pts_time:");
        if (time != std::string::npos) {
            frameStart = std::strtod(line.c_str() + time + 9, nullptr);
            continue;
        }
        const auto value = line.find("lavfi.r128.M=");
        if (value == std::string::npos || std::isnan(frameStart)) continue;
        // The meter reports each window with the 100 ms frame that completes it.
        loudness.windowEnds_.push_back(frameStart + stepSeconds);
        loudness.lufs_.push_back(std::strtod(line.c_str() + value + 13, nullptr));
        frameStart = NAN;
    }
    return loudness;
}

double TuneLoudness::over(double fromRow, double toRow) const
{
    // A window starting at `from` ends 0.4 s later: a span of 2.0 to 3.0 s takes the ends 2.4 to
    // 3.0.
    const double from = rowToSeconds(fromRow) + windowSeconds;
    const double to = rowToSeconds(toRow);
    double energy = 0.0;
    int windows = 0;
    for (std::size_t i = 0; i < windowEnds_.size(); ++i) {
        if (windowEnds_[i] < from - 1e-9 || windowEnds_[i] > to + 1e-9) continue;
        // Energies are averaged, not decibels: -10 and -20 LUFS give about -12.6, not -15.
        energy += std::pow(10.0, lufs_[i] / 10.0);
        ++windows;
    }
    return windows > 0 ? 10.0 * std::log10(energy / windows) : NAN;
}
