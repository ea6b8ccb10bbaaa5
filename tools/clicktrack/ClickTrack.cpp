// Writes the full-length click track: one click on every beat, a higher and
// louder one on each bar's first beat (bars begin at rows 16 + 32k). It is the
// reference for checking sync against the picture.
#include "OggVorbisWriter.h"
#include "cli/ToolOptions.h"
#include "facts/Timeline.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <vector>

namespace {

constexpr double clickSeconds = 0.04;

bool isBarStart(int beat)
{
    return (beat * rowsPerBeat - firstBarRow) % rowsPerBar == 0;
}

// Adds a decaying sine burst whose start lies exactly at onsetSeconds, also
// between two samples.
void addClick(std::vector<float>& out, double onsetSeconds, double frequency, double gain)
{
    const auto first = static_cast<std::size_t>(std::ceil(onsetSeconds * musicSampleRate));
    const auto last = static_cast<std::size_t>((onsetSeconds + clickSeconds) * musicSampleRate);
    for (std::size_t i = first; i <= last && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / musicSampleRate - onsetSeconds;
        const double attack = std::min(1.0, t / 0.0005);
        const double decay = std::exp(-t / 0.008);
        out[i] +=
            static_cast<float>(gain * attack * decay * std::sin(2.0 * std::numbers::pi * frequency * t));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const ToolUsage tool{"clicktrack", "usage: clicktrack OUTPUT.ogg\n"};
    if (const auto status = answerHelpOrVersion(argc, argv, tool)) return *status;
    if (argc != 2 || isOption(argv[1])) return usageError(tool, "");
    std::vector<float> mono(static_cast<std::size_t>(tuneFrames), 0.0f);
    for (int beat = 0; rowToSeconds(beat * rowsPerBeat) * musicSampleRate < tuneFrames; ++beat) {
        const double onset = rowToSeconds(beat * rowsPerBeat);
        if (isBarStart(beat))
            addClick(mono, onset, 1600.0, 0.5);
        else
            addClick(mono, onset, 1000.0, 0.25);
    }
    try {
        orv::audio::writeOggVorbis(argv[1], mono, mono);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "clicktrack: %s\n", error.what());
        return 1;
    }
    return 0;
}
