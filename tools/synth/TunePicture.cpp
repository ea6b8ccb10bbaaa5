/*
 * Draws a tune into an in-memory RGB image and writes it as a PNG. One column mapping, built from
 * the mix's frame count, ties sample frames and timeline rows to x, so the waveform, spectrum,
 * ticks and markers line up. The layers are painted in order, later ones over earlier ones: the
 * spectrum fills its whole area, so whatever should show on it has to be drawn afterwards. Pixels
 * outside the image are dropped, which lets the drawing code work without clipping.
 */
#include "TunePicture.h"

#include "Dsp.h"
#include "Fft.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_easy_font.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <stdexcept>
#include <vector>

namespace synth {
namespace {

constexpr int width = 2400;
constexpr int labelHeight = 70;
constexpr int waveHeight = 240;
constexpr int spectrumHeight = 560;
// The three strips are stacked from the top: labels at 0 to 69, waveform at 70 to 309, spectrum at
// 310 to 869.
constexpr int height = labelHeight + waveHeight + spectrumHeight;
constexpr double lowHz = 30.0, highHz = 20000.0;

using Rgb = std::array<unsigned char, 3>;

class Image {
public:
    // Starts all black, three bytes a pixel, row after row with no padding; save() relies on that
    // layout for its stride.
    Image() : pixels_(static_cast<std::size_t>(width) * height * 3, 0) {}
    void set(int x, int y, Rgb c)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::copy(c.begin(), c.end(), pixels_.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 3);
    }
    void text(int x, int y, const std::string& s, Rgb c)
    {
        // Room for the glyph quads, which grow with the text; the constant covers short strings.
        std::vector<char> quads(s.size() * 300 + 1000);
        const int count = stb_easy_font_print(0, 0, const_cast<char*>(s.c_str()), nullptr, quads.data(),
                                              static_cast<int>(quads.size()));
        const auto* v = reinterpret_cast<const float*>(quads.data());
        for (int q = 0; q < count; ++q) {
            // A vertex is 16 bytes, so a quad is 64 bytes or 16 floats. Floats 0 and 1 are the top
            // left corner, 4 the right edge and 9 the bottom edge.
            const float* quad = v + q * 16;  // four vertices of x, y, z, colour
            for (int yy = static_cast<int>(quad[1]); yy < static_cast<int>(quad[9]); ++yy)
                for (int xx = static_cast<int>(quad[0]); xx < static_cast<int>(quad[4]); ++xx)
                    set(x + xx, y + yy, c);
        }
    }
    void save(const std::string& path) const
    {
        if (!stbi_write_png(path.c_str(), width, height, 3, pixels_.data(), width * 3))
            throw std::runtime_error("cannot write " + path);
    }

private:
    std::vector<unsigned char> pixels_;
};

// Dark blue through magenta and orange to pale yellow.
Rgb heat(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    static constexpr std::array<std::array<double, 3>, 5> stops{
        {{0, 0, 10}, {60, 10, 110}, {190, 40, 110}, {250, 140, 30}, {255, 250, 190}}};
    // Position among the five stops: 0.625 gives 2.5, halfway between the third and fourth, which
    // is {220, 90, 70}.
    const double p = x * (stops.size() - 1);
    // Keeps i + 1 in range: x = 1 gives p = 4, so i stays at 3 and f becomes 1, the last stop
    // itself.
    const auto i = std::min(stops.size() - 2, static_cast<std::size_t>(p));
    const double f = p - static_cast<double>(i);
    Rgb c{};
    for (int k = 0; k < 3; ++k)
        c[k] = static_cast<unsigned char>(stops[i][k] + (stops[i + 1][k] - stops[i][k]) * f);
    return c;
}

// The picture's columns share the tune's sample frames evenly.
class Columns {
public:
    explicit Columns(std::size_t frames) : frames_(frames) {}
    std::size_t frames() const { return frames_; }
    // The first sample frame of column x.
    std::size_t start(int x) const
    {
        // start(width) is the frame count, so start(x + 1) serves as the end of column x, the last
        // one included, and neighbouring columns neither overlap nor leave a gap. A tune of 240000
        // frames has 100 to a column.
        return static_cast<std::size_t>(static_cast<double>(x) / width * frames_);
    }
    // The column at `row` of the timeline.
    int at(double row) const
    {
        const double secondsTotal = static_cast<double>(frames_) / sampleRate;
        // A row outside the tune gives an x outside the picture, which Image::set ignores.
        return static_cast<int>(row * secondsPerRow / secondsTotal * width);
    }

private:
    std::size_t frames_;
};

// Each column's peaks, and its loudness as a lighter band inside them.
void drawWaveform(Image& image, const Stereo& mix, const Columns& columns)
{
    for (int x = 0; x < width; ++x) {
        // Both start at 0, so the bar always touches the centre line, even where the column's
        // samples all have one sign.
        float low = 0.0f, high = 0.0f;
        double power = 0.0;
        for (std::size_t i = columns.start(x); i < columns.start(x + 1); ++i) {
            const float m = 0.5f * (mix.left[i] + mix.right[i]);
            low = std::min(low, m);
            high = std::max(high, m);
            power += m * m;
        }
        // A tune with fewer frames than columns has empty columns; the divisor of at least 1 makes
        // their level 0.
        const double rms =
            std::sqrt(power / std::max<std::size_t>(1, columns.start(x + 1) - columns.start(x)));
        const int mid = labelHeight + waveHeight / 2;
        // y grows downwards, so the highest sample gives the top of the bar: with mid at 190, a
        // peak of 0.5 starts at 130.
        for (int y = static_cast<int>(mid - high * waveHeight / 2);
             y <= static_cast<int>(mid - low * waveHeight / 2); ++y)
            image.set(x, y, {70, 150, 210});
        for (int y = static_cast<int>(mid - rms * waveHeight / 2);
             y <= static_cast<int>(mid + rms * waveHeight / 2); ++y)
            image.set(x, y, {170, 220, 250});
    }
}

// A windowed spectrum at the middle of each column, drawn on a logarithmic
// frequency scale in decibels below the loudest bin of the whole tune.
void drawSpectrum(Image& image, const Stereo& mix, const Columns& columns)
{
    constexpr std::size_t size = 4096;
    // All the spectra are kept, because the loudest bin is known only after the last column and
    // the colours of the first depend on it. That is 2400 columns of 2048 floats, about 20 MB.
    std::vector<std::vector<float>> spectra(width);
    // Above zero so that a silent tune does not divide by zero.
    float loudest = 1e-9f;
    for (int x = 0; x < width; ++x) {
        std::vector<std::complex<double>> a(size);
        const std::size_t centre = (columns.start(x) + columns.start(x + 1)) / 2;
        for (std::size_t k = 0; k < size; ++k) {
            // Signed, as the window reaches before the first frame near the start of the tune;
            // frames beyond either end count as silence.
            const std::ptrdiff_t i =
                static_cast<std::ptrdiff_t>(centre + k) - static_cast<std::ptrdiff_t>(size / 2);
            const double v = i >= 0 && i < static_cast<std::ptrdiff_t>(columns.frames())
                                 ? 0.5 * (mix.left[i] + mix.right[i])
                                 : 0.0;
            // The Hann window fades the block to zero at its edges, which keeps a loud tone from
            // smearing across the other bins.
            a[k] = v * (0.5 - 0.5 * std::cos(twoPi * k / size));
        }
        orv::audio::fft(a);
        spectra[x].resize(size / 2);
        // The input is real, so the upper half would only mirror this one.
        for (std::size_t k = 0; k < size / 2; ++k) {
            spectra[x][k] = static_cast<float>(std::abs(a[k]));
            loudest = std::max(loudest, spectra[x][k]);
        }
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < spectrumHeight; ++y) {
            // The top row is 20 kHz and each row down is lower by the same ratio: halfway, at y =
            // 280, it is about 775 Hz.
            const double hz = lowHz * std::pow(highHz / lowHz, 1.0 - static_cast<double>(y) / spectrumHeight);
            const auto bin = std::min(size / 2 - 1, static_cast<std::size_t>(hz / sampleRate * size));
            const double db = gainToDb(spectra[x][bin] / loudest);
            // The loudest bin gets the palest colour, 45 dB below it the middle one, and 90 dB or
            // more below it the darkest.
            image.set(x, labelHeight + waveHeight + y, heat((db + 90.0) / 90.0));
        }
    }
}

// A tick under the waveform every eight bars.
void drawBarGrid(Image& image, const Columns& columns)
{
    const double secondsTotal = static_cast<double>(columns.frames()) / sampleRate;
    // The bound is the tune's length in rows.
    for (double row = firstBarRow; row < secondsTotal / secondsPerRow; row += rowsPerBar * 8) {
        for (int y = labelHeight + waveHeight - 8; y < labelHeight + waveHeight; ++y)
            image.set(columns.at(row), y, {120, 120, 120});
    }
}

// The score's section markers: a line down through both parts, labelled
// with its row and name on one of four staggered lines.
void drawMarkers(Image& image, const Score& score, const Columns& columns)
{
    for (std::size_t m = 0; m < score.markers.size(); ++m) {
        const auto& marker = score.markers[m];
        const int x = columns.at(marker.row);
        // Markers start at 12, 26, 40 and 54 in turn, so labels close together land on different
        // lines. The line is solid in the label strip and skips every other pixel below, letting
        // the picture show through.
        for (int y = 12 + static_cast<int>(m % 4) * 14; y < height; y += (y < labelHeight ? 1 : 2))
            image.set(x, y, {255, 255, 255});
        image.text(x + 3, 12 + static_cast<int>(m % 4) * 14,
                   std::to_string(static_cast<int>(marker.row)) + " " + marker.label, {255, 255, 255});
    }
}

// Inverts the frequency scale of drawSpectrum, so the two formulas have to change together: 10 kHz
// lands 59 rows below the top of the spectrum. The text is raised by 4 pixels to sit across its
// row.
void drawFrequencyLabels(Image& image)
{
    for (double hz : {100.0, 1000.0, 10000.0}) {
        const int y =
            labelHeight + waveHeight +
            static_cast<int>((1.0 - std::log(hz / lowHz) / std::log(highHz / lowHz)) * spectrumHeight);
        image.text(4, y - 4, hz >= 1000.0 ? std::to_string(static_cast<int>(hz / 1000)) + " kHz" : "100 Hz",
                   {200, 200, 200});
    }
}

}  // namespace

// Grid, markers and labels come after the waveform and spectrum, which would otherwise paint over
// them. Throws if the file cannot be written.
void writeTunePicture(const std::string& path, const Stereo& mix, const Score& score)
{
    Image image;
    const Columns columns(mix.frames());
    drawWaveform(image, mix, columns);
    drawSpectrum(image, mix, columns);
    drawBarGrid(image, columns);
    drawMarkers(image, score, columns);
    drawFrequencyLabels(image);
    image.save(path);
}

}  // namespace synth
