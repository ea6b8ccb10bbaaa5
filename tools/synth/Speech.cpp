/*
 * Runs espeak-ng as a child process for each word and turns its output into samples at our rate.
 * The text is checked and shell-quoted, the program's standard output is read whole into memory,
 * and the bytes then pass through WAV decoding, resampling and trimming in that order. Any step
 * that fails throws, so a caller gets a word or an exception. Nothing is kept between calls but
 * the program and voice names.
 */
#include "Speech.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace synth {
namespace {

struct PipeCloser {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// Wraps the text in single quotes for the shell. A quote inside it closes the string, adds an
// escaped quote and opens the string again: don't becomes 'don'\''t'.
std::string quoted(const std::string& text)
{
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ' && c != '\'' && c != '-')
            throw std::runtime_error("cannot speak \"" + text + "\": only letters, blanks, - and '");
    }
    std::string escaped;
    for (char c : text) escaped += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "'" + escaped + "'";
}

// Little-endian read of up to four bytes. It goes through at(), so a chunk cut short throws
// instead of reading past the end.
std::uint32_t readLe(const std::vector<unsigned char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
}

// espeak-ng writes a streaming WAV whose data size is unknown: take the
// format from "fmt " and every byte after the "data" chunk header.
std::vector<double> decodeWav(const std::vector<unsigned char>& bytes, double& rate)
{
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        throw std::runtime_error("espeak-ng gave no WAV data");
    // The chunks start after the 12 bytes of RIFF id, size and form type.
    std::size_t at = 12;
    rate = 0.0;
    while (at + 8 <= bytes.size()) {
        const std::string id(reinterpret_cast<const char*>(&bytes[at]), 4);
        const std::uint32_t size = readLe(bytes, at + 4, 4);
        if (id == "fmt ") {
            if (readLe(bytes, at + 8, 2) != 1 || readLe(bytes, at + 10, 2) != 1 ||
                readLe(bytes, at + 22, 2) != 16)
                throw std::runtime_error("espeak-ng WAV is not 16-bit mono PCM");
            rate = readLe(bytes, at + 12, 4);
        } else if (id == "data") {
            std::vector<double> samples;
            // The loop ignores the chunk's stated size and drops an odd last byte. The cast to 16
            // bits restores the sign: 0x8000 becomes -32768 and so -1.0.
            for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 2)
                samples.push_back(static_cast<std::int16_t>(readLe(bytes, i, 2)) / 32768.0);
            // The format chunk has to come before the data, or the rate is still 0 here.
            if (rate <= 0.0) throw std::runtime_error("espeak-ng WAV has no format");
            return samples;
        }
        // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1u);
    }
    throw std::runtime_error("espeak-ng WAV has no data");
}

// Cubic (Catmull-Rom) resampling to our rate.
std::vector<float> resample(const std::vector<double>& in, double rate)
{
    // Input samples per output sample: 0.5 for a source at half our rate, which doubles the count.
    const double step = rate / sampleRate;
    const auto count = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(count);
    // Repeats the first and last sample beyond the ends, as the cubic reads one sample before and
    // two after. Empty input gives a count of 0, so this is never called on it.
    auto at = [&](std::ptrdiff_t i) {
        return in[static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(in.size()) - 1))];
    };
    for (std::size_t n = 0; n < count; ++n) {
        const double x = static_cast<double>(n) * step;
        const auto i = static_cast<std::ptrdiff_t>(x);
        const double f = x - static_cast<double>(i);
        const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        out[n] = static_cast<float>(
            p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0))));
    }
    return out;
}

// Keeps the part whose 2 ms level is within 45 dB of the loudest.
std::vector<float> trimSilence(const std::vector<float>& in)
{
    const std::size_t window = static_cast<std::size_t>(0.002 * sampleRate);
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= in.size(); start += window) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += in[i] * in[i];
        levels.push_back(sum / window);
    }
    // Input shorter than one window has no levels and gives an empty word.
    if (levels.empty()) return {};
    // The levels are mean squares, so decibels divide by 10, not 20.
    const double threshold = *std::max_element(levels.begin(), levels.end()) * std::pow(10.0, -45.0 / 10.0);
    std::size_t first = 0, last = levels.size() - 1;
    while (first < last && levels[first] < threshold) ++first;
    while (last > first && levels[last] < threshold) --last;
    return {in.begin() + static_cast<std::ptrdiff_t>(first * window),
            in.begin() + static_cast<std::ptrdiff_t>((last + 1) * window)};
}

}  // namespace

Speaker::Speaker(std::string program, std::string voice)
    : program_(std::move(program)), voice_(std::move(voice))
{
    // Speaks a trial word so that a bad program fails at construction; the initialisers have
    // already set both names that speak() reads.
    speak("test", 175);
}

std::vector<float> Speaker::speak(const std::string& text, int wordsPerMinute) const
{
    const std::string command = "'" + program_ + "' -v " + voice_ + " -s " + std::to_string(wordsPerMinute) +
                                " --stdout " + quoted(text) + " 2>/dev/null";
    std::unique_ptr<std::FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) throw std::runtime_error("cannot run " + program_);
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // release() hands the pipe over so it is closed once, here, where the exit status can be read.
    // A missing program shows up here too, since popen itself only starts the shell.
    if (pclose(pipe.release()) != 0) throw std::runtime_error(program_ + " failed to speak \"" + text + "\"");
    double rate = 0.0;
    const auto samples = decodeWav(bytes, rate);
    return trimSilence(resample(samples, rate));
}

}  // namespace synth
