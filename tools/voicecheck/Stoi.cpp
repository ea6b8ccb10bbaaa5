/*
 * Scores how closely one signal's band envelopes follow another's. Both are resampled to 10 kHz,
 * stripped of the frames where the clean one is silent, and turned into 15 band envelopes; each
 * 30-frame stretch of each band is then level-matched, clipped and correlated, and the mean
 * correlation is the result. Silence has to be removed from both signals together and before the
 * envelopes are taken, because later steps compare frame by frame and rely on equal lengths.
 */
#include "Stoi.h"

#include "Fft.h"
#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace voicecheck {
namespace {

constexpr double measureRate = 10000.0;
// At 10 kHz a frame lasts 25.6 ms and a hop 12.8 ms, so 30 hops make the 384 ms below. Frames are
// zero-padded to fftSize, giving bins about 19.5 Hz apart.
constexpr std::size_t frameSize = 256, hop = 128, fftSize = 512;
constexpr int bandCount = 15;
// Centres rise by a third of an octave from here; the fifteenth is near 3810 Hz and its upper edge
// near 4276 Hz, still below the 5000 Hz Nyquist limit.
constexpr double lowestCentre = 150.0;
constexpr std::size_t segmentFrames = 30;  // 384 ms
constexpr double clipDb = -15.0;           // the processed envelope may exceed the clean one by this much
constexpr double dynamicRangeDb = 40.0;    // frames further under the loudest are silence

std::vector<double> hann()
{
    // The window of N + 2 points without its two zero ends.
    std::vector<double> w(frameSize);
    for (std::size_t i = 0; i < frameSize; ++i)
        w[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i + 1) /
                                    static_cast<double>(frameSize + 1));
    return w;
}

// Drops the frames where the clean speech is silent from both signals and
// puts the rest back together by overlap-add.
void removeSilence(std::vector<double>& clean, std::vector<double>& processed,
                   const std::vector<double>& window)
{
    // The clean signal's length sets the frames, so `processed` must be at least as long; stoi
    // ensures this by checking sizes before resampling both alike.
    std::vector<std::size_t> starts;
    std::vector<double> energies;
    for (std::size_t s = 0; s + frameSize <= clean.size(); s += hop) {
        double e = 0.0;
        for (std::size_t i = 0; i < frameSize; ++i) e += std::pow(clean[s + i] * window[i], 2);
        starts.push_back(s);
        // The tiny added value keeps the logarithm finite for a frame of pure zeros.
        energies.push_back(10.0 * std::log10(e + std::numeric_limits<double>::min()));
    }
    // Under 256 samples there is no whole frame; emptying both signals leads stoi to return NaN.
    if (starts.empty()) {
        clean.clear(), processed.clear();
        return;
    }
    const double loudest = *std::max_element(energies.begin(), energies.end());
    std::vector<double> keptClean, keptProcessed;
    std::size_t kept = 0;
    for (std::size_t f = 0; f < starts.size(); ++f) {
        // The threshold is relative, so a wholly silent clean signal keeps all its frames, since
        // each equals the loudest.
        if (energies[f] < loudest - dynamicRangeDb) continue;
        // Kept frames close up: if frames 0, 1 and 5 survive, they land at samples 0, 128 and 256.
        // Windows half a frame apart sum to about 1, so neighbouring frames add back to roughly
        // their former level.
        const std::size_t at = kept * hop;
        keptClean.resize(at + frameSize, 0.0);
        keptProcessed.resize(at + frameSize, 0.0);
        for (std::size_t i = 0; i < frameSize; ++i) {
            keptClean[at + i] += clean[starts[f] + i] * window[i];
            keptProcessed[at + i] += processed[starts[f] + i] * window[i];
        }
        ++kept;
    }
    clean = std::move(keptClean);
    processed = std::move(keptProcessed);
}

// Band envelopes: [band][frame].
std::vector<std::vector<double>> bandEnvelopes(const std::vector<double>& signal,
                                               const std::vector<double>& window)
{
    std::vector<std::pair<std::size_t, std::size_t>> bins;  // [first, last) FFT bin of each band
    for (int j = 0; j < bandCount; ++j) {
        const double centre = lowestCentre * std::pow(2.0, j / 3.0);
        auto bin = [](double hz) {
            return static_cast<std::size_t>(std::lround(hz * fftSize / measureRate));
        };
        // Neighbouring bands share an edge, and the last bin is exclusive, so no bin is counted
        // twice. The first band runs from about 134 to 168 Hz, which is bins 7 and 8; the second
        // starts at bin 9.
        bins.emplace_back(bin(centre * std::pow(2.0, -1.0 / 6.0)), bin(centre * std::pow(2.0, 1.0 / 6.0)));
    }
    std::vector<std::vector<double>> bands(bandCount);
    std::vector<std::complex<double>> spectrum(fftSize);
    for (std::size_t s = 0; s + frameSize <= signal.size(); s += hop) {
        // The transform works in place, so its last result must be cleared, or the padding above
        // frameSize would hold old values.
        std::fill(spectrum.begin(), spectrum.end(), 0.0);
        for (std::size_t i = 0; i < frameSize; ++i) spectrum[i] = signal[s + i] * window[i];
        orv::audio::fft(spectrum);
        for (int j = 0; j < bandCount; ++j) {
            double power = 0.0;
            for (std::size_t k = bins[j].first; k < bins[j].second; ++k) power += std::norm(spectrum[k]);
            bands[j].push_back(std::sqrt(power));
        }
    }
    return bands;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = static_cast<double>(a.size());
    double meanA = 0.0, meanB = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) meanA += a[i], meanB += b[i];
    meanA /= n, meanB /= n;
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    const double norm = std::sqrt(aa * bb);
    // A constant input has no variance; returning 0 avoids dividing by zero and counts the stretch
    // as unrelated.
    return norm > 0.0 ? ab / norm : 0.0;
}

}  // namespace

double stoi(const std::vector<float>& cleanIn, const std::vector<float>& processedIn, double rate)
{
    if (cleanIn.size() != processedIn.size())
        throw std::invalid_argument("intelligibility needs signals of equal length");
    auto toDouble = [&](const std::vector<float>& x) {
        const auto r = resample(x, rate, measureRate);
        return std::vector<double>(r.begin(), r.end());
    };
    auto clean = toDouble(cleanIn), processed = toDouble(processedIn);
    const auto window = hann();
    removeSilence(clean, processed, window);
    const auto x = bandEnvelopes(clean, window), y = bandEnvelopes(processed, window);
    const std::size_t frames = x[0].size();
    if (frames < segmentFrames) return std::numeric_limits<double>::quiet_NaN();
    // With clipDb at -15 this is 1 + 10^0.75, about 6.62 times the clean envelope.
    const double clip = 1.0 + std::pow(10.0, -clipDb / 20.0);
    double sum = 0.0;
    std::size_t count = 0;
    // The stretch slides on by one frame at a time, with `end` exclusive: 32 frames give 3
    // stretches and 45 correlations. The length test above guarantees at least one, so count is
    // not zero at the division.
    for (std::size_t end = segmentFrames; end <= frames; ++end) {
        for (int j = 0; j < bandCount; ++j) {
            const std::vector<double> xs(x[j].begin() + static_cast<std::ptrdiff_t>(end - segmentFrames),
                                         x[j].begin() + static_cast<std::ptrdiff_t>(end));
            std::vector<double> ys(y[j].begin() + static_cast<std::ptrdiff_t>(end - segmentFrames),
                                   y[j].begin() + static_cast<std::ptrdiff_t>(end));
            double xx = 0.0, yy = 0.0;
            for (std::size_t i = 0; i < xs.size(); ++i) xx += xs[i] * xs[i], yy += ys[i] * ys[i];
            // Matches the stretch's energy to the clean one, so a plain volume difference costs
            // nothing: energies of 4 and 1 give a scale of 2. This precedes the clipping, whose
            // limit is relative to the clean level.
            const double scale = yy > 0.0 ? std::sqrt(xx / yy) : 0.0;
            for (std::size_t i = 0; i < ys.size(); ++i) ys[i] = std::min(ys[i] * scale, xs[i] * clip);
            sum += correlation(xs, ys);
            ++count;
        }
    }
    return sum / static_cast<double>(count);
}

}  // namespace voicecheck
