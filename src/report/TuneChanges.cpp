#include "report/TuneChanges.h"

#include "facts/Timeline.h"
#include "Fft.h"
#include "OggVorbisReader.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

constexpr int windowSize = 4096;
constexpr int bands = 20;
constexpr double lowestHz = 40.0, highestHz = 16000.0;
constexpr int compared = 2 * rowsPerBeat;  // rows each side of a beat

// Per row, the power of each of `bands` bands spaced evenly in pitch.
std::vector<std::vector<double>> bandPowers(const std::vector<float>& samples, int sampleRate)
{
    std::vector<double> window(windowSize);
    for (int i = 0; i < windowSize; ++i) window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * i / (windowSize - 1));
    std::vector<int> edges(bands + 1);
    for (int b = 0; b <= bands; ++b) {
        const double hz = lowestHz * std::pow(highestHz / lowestHz, static_cast<double>(b) / bands);
        edges[b] = std::max(1, static_cast<int>(std::lround(hz * windowSize / sampleRate)));
    }
    // Each row's window is centred on its first sample; the rows whose window
    // runs off either end of the sound are left silent.
    const double samplesPerRow = sampleRate * secondsPerRow;
    const int rows = static_cast<int>(samples.size() / samplesPerRow);
    std::vector<std::vector<double>> powers(rows, std::vector<double>(bands, 0.0));
    std::vector<std::complex<double>> spectrum(windowSize);
    for (int row = 0; row < rows; ++row) {
        const long start = std::lround(row * samplesPerRow) - windowSize / 2;
        if (start < 0 || start + windowSize > static_cast<long>(samples.size())) continue;
        for (int i = 0; i < windowSize; ++i) spectrum[i] = samples[start + i] * window[i];
        orv::audio::fft(spectrum);
        for (int b = 0; b < bands; ++b)
            for (int k = edges[b]; k < std::max(edges[b + 1], edges[b] + 1); ++k)
                powers[row][b] += std::norm(spectrum[k]);
    }
    return powers;
}

// A band this far below the loudest band's mean over the tune counts as
// silent, so that the level of near silence does not count as a change.
constexpr double silence = 1e-5;

// What enters counts more than what leaves: an entry is heard at once, a
// drop-out a moment later.
constexpr double fallWeight = 0.5;

// Mean level change of the bands between the rows just before and from `row`,
// leaving out the two rows whose windows straddle it.
double changeAt(const std::vector<std::vector<double>>& powers, const std::vector<double>& floors, int row)
{
    double sum = 0.0;
    for (int b = 0; b < bands; ++b) {
        double before = 0.0, after = 0.0;
        for (int r = row - compared; r < row - 1; ++r) before += powers[r][b];
        for (int r = row + 1; r < row + compared; ++r) after += powers[r][b];
        const double floor = floors[b] * compared;
        const double rise = 10.0 * std::log10(std::max(after, floor) / std::max(before, floor));
        sum += rise > 0 ? rise : -fallWeight * rise;
    }
    return sum / bands;
}

}  // namespace

std::vector<TuneChange> strongChanges(const std::vector<float>& samples, int sampleRate, double fromRow,
                                      double toRow, const TuneChangeLimits& limits)
{
    const std::vector<std::vector<double>> powers = bandPowers(samples, sampleRate);
    const int rows = static_cast<int>(powers.size());
    std::vector<double> means(bands, 0.0);
    for (const std::vector<double>& row : powers)
        for (int b = 0; b < bands; ++b) means[b] += row[b] / std::max(rows, 1);
    const double loudest = *std::max_element(means.begin(), means.end());
    const std::vector<double> floors(bands, std::max(loudest * silence, 1e-12));
    const int edge = compared + (windowSize / 2) / static_cast<int>(sampleRate * secondsPerRow) + 1;
    std::vector<TuneChange> candidates;
    for (int row = (edge + rowsPerBeat - 1) / rowsPerBeat * rowsPerBeat; row + edge <= rows;
         row += rowsPerBeat)
        if (row >= fromRow && row < toRow) candidates.push_back({double(row), changeAt(powers, floors, row)});
    std::vector<TuneChange> found;
    for (const TuneChange& c : candidates) {
        if (c.strength < limits.strength) continue;
        const bool strongest = std::none_of(candidates.begin(), candidates.end(), [&](const TuneChange& o) {
            return std::abs(o.row - c.row) <= limits.apart && o.row != c.row &&
                   (o.strength > c.strength || (o.strength == c.strength && o.row < c.row));
        });
        if (strongest) found.push_back(c);
    }
    return found;
}

std::vector<TuneChange> strongChangesOf(const std::string& oggPath, double fromRow, double toRow,
                                        const TuneChangeLimits& limits)
{
    const orv::audio::DecodedOgg tune = orv::audio::readOggVorbis(oggPath);
    std::vector<float> mono(tune.left.size());
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (tune.left[i] + tune.right[i]);
    return strongChanges(mono, tune.sampleRate, fromRow, toRow, limits);
}
