#pragma once

#include <string>
#include <vector>

// The tune's momentary loudness (EBU R128: K-weighted, 400 ms windows every
// 100 ms) as ffmpeg's meter hears it, a meter that is not the synthesizer's own.
class TuneLoudness {
public:
    // Runs ffmpeg on the audio file at `path`. Throws std::runtime_error when
    // ffmpeg cannot run, fails or measures nothing.
    static TuneLoudness measure(const std::string& path);

    // Reads the meter's lines ("pts_time:T" then "lavfi.r128.M=V").
    static TuneLoudness parse(const std::string& meterOutput);

    // LUFS of the rows [from, to): the mean energy of the windows that lie
    // wholly inside them; NaN when none does.
    double over(double fromRow, double toRow) const;

    bool empty() const { return windowEnds_.empty(); }

private:
    std::vector<double> windowEnds_;  // seconds
    std::vector<double> lufs_;
};
