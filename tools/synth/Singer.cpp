#include "Singer.h"

#include "Dsp.h"
#include "RunProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace synth {
namespace {

std::uint32_t readLe(const std::vector<unsigned char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return value;
}

// The format from "fmt " and every byte after the "data" chunk header.
std::vector<double> decodeWav(const std::vector<unsigned char>& bytes, double& rate)
{
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        throw std::runtime_error("festival gave no WAV data");
    std::size_t at = 12;
    rate = 0.0;
    while (at + 8 <= bytes.size()) {
        const std::string id(reinterpret_cast<const char*>(&bytes[at]), 4);
        const std::uint32_t size = readLe(bytes, at + 4, 4);
        if (id == "fmt ") {
            if (readLe(bytes, at + 8, 2) != 1 || readLe(bytes, at + 10, 2) != 1 ||
                readLe(bytes, at + 22, 2) != 16)
                throw std::runtime_error("festival's WAV is not 16-bit mono PCM");
            rate = readLe(bytes, at + 12, 4);
        } else if (id == "data") {
            std::vector<double> samples;
            for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 2)
                samples.push_back(static_cast<std::int16_t>(readLe(bytes, i, 2)) / 32768.0);
            if (rate <= 0.0) throw std::runtime_error("festival's WAV has no format");
            return samples;
        }
        at += 8 + size + (size & 1u);
    }
    throw std::runtime_error("festival's WAV has no data");
}

// Cubic (Catmull-Rom) resampling to our rate.
std::vector<float> resample(const std::vector<double>& in, double rate)
{
    const double step = rate / sampleRate;
    const auto count = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(count);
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

// The part whose 2 ms level is within `db` of the loudest, as sample indices.
std::pair<std::size_t, std::size_t> loudPart(const std::vector<float>& in, double db)
{
    const std::size_t window = static_cast<std::size_t>(0.002 * sampleRate);
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= in.size(); start += window) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += in[i] * in[i];
        levels.push_back(sum / window);
    }
    if (levels.empty()) return {0, 0};
    const double threshold = *std::max_element(levels.begin(), levels.end()) * std::pow(10.0, -db / 10.0);
    std::size_t first = 0, last = levels.size() - 1;
    while (first < last && levels[first] < threshold) ++first;
    while (last > first && levels[last] < threshold) --last;
    return {first * window, (last + 1) * window};
}

bool isVowel(const std::string& word, std::size_t i)
{
    const char c = word[i];
    if (c == 'y')
        return i > 0 && !isVowel(word, i - 1);  // "you" starts on a consonant, "fly" ends on a vowel
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Words as festival reads them: split at blanks and hyphens, lower case.
std::vector<std::string> spokenWords(const std::string& text)
{
    std::vector<std::string> words(1);
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ' && c != '\'' && c != '-')
            throw std::runtime_error("cannot sing \"" + text + "\": only letters, blanks, - and '");
        if (c == ' ' || c == '-') {
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (words.back().empty()) words.pop_back();
    if (words.empty()) throw std::runtime_error("cannot sing \"" + text + "\": no word in it");
    return words;
}

// Festival's singing mode holds each note only between 10 % and 90 % of its
// syllable and glides between; sung notes start on their pitch. It times a
// syllable by the phones of the rest of its word too (item.leafs runs on
// past the syllable), which cuts a word's first syllable short and brings
// the next note early: here a syllable's phones are its daughters. Every
// phone takes 80 ms, consonants too, unless the voice's mean lengths are given.
constexpr const char* notesOnTheirPitch = R"(
(require 'singing-mode)
(set! phoneme_durations duration_ph_info)
(set! all-leafs-of item.leafs)
(define (item.leafs si)
  (let ((first (item.daughter1 si)))
    (if (and first (not (item.daughter1 first)))
        (item.daughters si)
        (all-leafs-of si))))
(set! singing-edge 0.02)
(define (singing_f0_targets utt syl)
  (let ((start (item.feat syl 'syllable_start))
        (end (item.feat syl 'syllable_end))
        (freqs (mapcar parse-number (syl->freq syl)))
        (durs (syl->durations syl)))
    (let ((total-durs (apply + durs))
          (total-time (- end start))
          (time start))
      (if freqs
          (apply append
                 (mapcar (lambda (d f)
                           (let ((range (* (/ d total-durs) total-time))
                                 (old-time time))
                             (set! time (+ time range))
                             (list (list (+ old-time (* singing-edge range)) f)
                                   (list (- time (* singing-edge range)) f))))
                         durs freqs))))))
)";

// Parts the phrases, so each is sung as if alone.
constexpr double restBetweenPhrases = 0.6;

// Where one word gives way to the next, sung on from it: the quietest 4 ms
// within 5 ms of the next word's time. Festival starts a word's phones at
// its time; a wider search would hand the last consonant of one word, at its
// pitch, to the next ("come" sung as "car").
std::size_t wordBoundary(const std::vector<float>& sound, double at)
{
    const auto window = static_cast<std::size_t>(0.004 * sampleRate);
    const auto from = static_cast<std::size_t>(std::max(0.0, at - 0.005) * sampleRate);
    const auto to = std::min(sound.size(), static_cast<std::size_t>((at + 0.005) * sampleRate));
    std::size_t best = std::min(from, to);
    double quietest = 1e300;
    for (std::size_t start = from; start + window <= to; start += window / 4) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + window; ++i) sum += double(sound[i]) * sound[i];
        if (sum < quietest) quietest = sum, best = start + window / 2;
    }
    return best;
}

std::string joined(const std::vector<double>& values, const char* format, char separator)
{
    std::string out;
    char number[32];
    for (double value : values) {
        std::snprintf(number, sizeof number, format, value);
        if (!out.empty()) out += separator;
        out += number;
    }
    return out;
}

// The silence festival sings after a word: the rest between phrases, or the
// one that parts a word from the next.
double restAfter(const SungRequest& request)
{
    return request.endsPhrase ? restBetweenPhrases : request.restAfter;
}

std::string restMarkup(double seconds)
{
    char rest[64];
    std::snprintf(rest, sizeof rest, "<REST SECONDS=\"%.4f\"></REST>\n", seconds);
    return rest;
}

// A folder of its own for one word, gone when the word is sung: words may
// be sung on several threads at once.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "synth-sing-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

int syllableCount(const std::string& word)
{
    int count = 0;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (isVowel(word, i) && (i == 0 || !isVowel(word, i - 1))) ++count;
    // A final e after a consonant is silent ("come", "there"), unless it
    // follows a consonant and l ("table").
    const std::size_t n = word.size();
    if (count > 1 && n >= 2 && word[n - 1] == 'e' && !isVowel(word, n - 2)) {
        const bool syllabicL = n >= 3 && word[n - 2] == 'l' && !isVowel(word, n - 3) && word[n - 3] != 'l';
        if (!syllabicL) --count;
    }
    return std::max(count, 1);
}

std::vector<std::vector<SyllableNotes>> shareOutNotes(const std::vector<std::string>& words,
                                                      const std::vector<double>& melody, double seconds)
{
    if (melody.empty()) throw std::invalid_argument("a sung word needs a note");
    std::size_t syllables = 0;
    for (const auto& word : words) syllables += static_cast<std::size_t>(syllableCount(word));
    const std::size_t notes = melody.size();
    std::vector<std::vector<SyllableNotes>> shared;
    std::size_t j = 0;
    for (const auto& word : words) {
        auto& perWord = shared.emplace_back();
        for (int s = 0; s < syllableCount(word); ++s, ++j) {
            SyllableNotes syllable;
            if (notes >= syllables) {
                for (std::size_t k = j * notes / syllables; k < (j + 1) * notes / syllables; ++k) {
                    syllable.hz.push_back(melody[k]);
                    syllable.seconds.push_back(seconds / static_cast<double>(notes));
                }
            } else {
                syllable.hz.push_back(melody[j * notes / syllables]);
                syllable.seconds.push_back(seconds / static_cast<double>(syllables));
            }
            perWord.push_back(std::move(syllable));
        }
    }
    return shared;
}

std::string singingMarkup(const std::vector<SungRequest>& requests)
{
    std::string markup = "<?xml version=\"1.0\"?>\n"
                         "<!DOCTYPE SINGING PUBLIC \"-//SINGING//DTD SINGING mark up//EN\" "
                         "\"Singing.v0_1.dtd\" []>\n<SINGING BPM=\"60\">\n";
    for (const auto& request : requests) {
        const auto words = spokenWords(request.text);
        const auto notes = shareOutNotes(words, request.melody, request.seconds);
        for (std::size_t w = 0; w < words.size(); ++w) {
            std::string hz, lengths;
            for (const auto& syllable : notes[w]) {
                hz += (hz.empty() ? "" : ",") + joined(syllable.hz, "%.2f", '+');
                lengths += (lengths.empty() ? "" : ",") + joined(syllable.seconds, "%.4f", '+');
            }
            markup += "<PITCH FREQ=\"" + hz + "\"><DURATION SECONDS=\"" + lengths + "\">" + words[w] +
                      "</DURATION></PITCH>\n";
        }
        if (restAfter(request) > 0.0) markup += restMarkup(restAfter(request));
    }
    return markup + "</SINGING>\n";
}

Singer::Singer(std::string program, std::string voice)
    : program_(std::move(program)), voice_(std::move(voice))
{
    // The voice goes to festival as an expression: a plain name only.
    if (voice_.empty() || !std::all_of(voice_.begin(), voice_.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) ||
                   std::isdigit(static_cast<unsigned char>(c)) || c == '_';
        }))
        throw std::runtime_error("festival voice \"" + voice_ + "\" is not a plain name");
    sing({{"test", {110.0}, 0.4}});
}

std::vector<std::vector<float>> Singer::sing(const std::vector<SungRequest>& requests) const
{
    if (requests.empty()) return {};
    const ScratchFolder scratch;
    const std::string markupPath = scratch.file("words.xml"), wavePath = scratch.file("words.wav");
    const std::string scriptPath = scratch.file("notes.scm");
    {
        std::ofstream markup(markupPath), script(scriptPath);
        markup << singingMarkup(requests);
        script << notesOnTheirPitch;
        if (!markup || !script) throw std::runtime_error("cannot write festival's input in " + markupPath);
    }
    orv::audio::runProgram({program_, "-mode", "singing", "-eval", "(voice_" + voice_ + ")", "-eval",
                            scriptPath, markupPath, "-o", wavePath});
    std::ifstream wave(wavePath, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(wave)),
                                           std::istreambuf_iterator<char>());
    double rate = 0.0;
    const auto samples = decodeWav(bytes, rate);
    const auto all = resample(samples, rate);

    // Each word sits where the markup puts it. A word after a rest may
    // start up to a tenth of a second early with its consonant, and a rest
    // is not quite silent.
    std::vector<double> starts;
    double at = 0.0;
    for (const auto& request : requests) {
        starts.push_back(at);
        at += request.seconds + restAfter(request);
    }
    std::vector<std::vector<float>> sung;
    bool afterRest = true;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto& request = requests[i];
        const bool restsAfter = restAfter(request) > 0.0;
        const std::size_t from = afterRest
                                     ? static_cast<std::size_t>(std::max(0.0, starts[i] - 0.12) * sampleRate)
                                     : wordBoundary(all, starts[i]);
        std::size_t to = restsAfter
                             ? static_cast<std::size_t>((starts[i] + request.seconds + 0.03) * sampleRate)
                             : wordBoundary(all, starts[i + 1]);
        to = std::max(std::min(to, all.size()), std::min(from, all.size()));
        const std::vector<float> around(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                                        all.begin() + static_cast<std::ptrdiff_t>(to));
        const auto [first, last] = loudPart(around, 45.0);
        std::vector<float> word(around.begin() + static_cast<std::ptrdiff_t>(first),
                                around.begin() + static_cast<std::ptrdiff_t>(last));
        const auto [heardFirst, heardLast] = loudPart(word, 25.0);
        const double got = static_cast<double>(heardLast - heardFirst) / sampleRate;
        if (std::abs(got - request.seconds) > 0.3 * request.seconds + 0.12)
            throw std::runtime_error("festival sang \"" + request.text + "\" in " + std::to_string(got) +
                                     " s, not " + std::to_string(request.seconds) +
                                     " s: it splits the word into other syllables; give it a pronounce line");
        sung.push_back(std::move(word));
        afterRest = restsAfter;
    }
    return sung;
}

}  // namespace synth
