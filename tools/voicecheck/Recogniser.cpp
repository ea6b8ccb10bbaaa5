/*
 * Runs an external speech recogniser on short sounds with a small, fixed vocabulary. The
 * constructor makes a scratch folder and writes a pronouncing dictionary and a grammar into it;
 * recognise adds the audio there, runs the program on these files and splits its output into
 * words; the destructor removes the folder. wordsRecognised then scores what was heard against
 * what was sung.
 */
#include "Recogniser.h"

#include "RunProgram.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace voicecheck {
namespace {

constexpr double recogniserRate = 16000.0;

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Order counts: of two words with the same phones the constructor keeps the earlier. A word added
// here needs an entry in the model's dictionary, or the constructor throws.
const std::vector<std::string>& commonWords()
{
    static const std::vector<std::string> words{
        "a",    "about", "after",  "again", "all",     "also", "an",     "and",  "any",   "are",   "as",
        "at",   "away",  "back",   "be",    "because", "been", "before", "big",  "but",   "by",    "call",
        "can",  "car",   "day",    "did",   "do",      "down", "each",   "even", "find",  "first", "for",
        "from", "get",   "give",   "go",    "good",    "had",  "has",    "have", "he",    "her",   "here",
        "him",  "his",   "home",   "how",   "if",      "in",   "into",   "is",   "it",    "just",  "know",
        "like", "line",  "little", "long",  "look",    "made", "make",   "man",  "many",  "may",   "me",
        "more", "most",  "my",     "new",   "no",      "not",  "now",    "of",   "off",   "old",   "on",
        "one",  "only",  "other",  "our",   "out",     "over", "people", "play", "right", "run",   "said",
        "same", "say",   "she",    "sing",  "so",      "some", "song",   "take", "than",  "that",  "the",
        "them", "then",  "they",   "thing", "think",   "this", "time",   "two",  "up",    "us",    "use",
        "very", "was",   "way",    "we",    "well",    "were", "what",   "when", "where", "which", "who",
        "why",  "with",  "word",   "work",  "would",   "year", "yes",    "your"};
    return words;
}

Recogniser::Recogniser(RecogniserSetup setup, const std::vector<std::string>& vocabulary,
                       const std::vector<std::pair<std::string, std::string>>& spoken)
    : setup_(std::move(setup))
{
    std::string pattern = (std::filesystem::temp_directory_path() / "voicecheck-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why pattern is a writable string. Each object
    // gets a folder of its own.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    folder_ = pattern;

    // Filled before the dictionary is read, and the loop below skips words already present, so the
    // caller's phones win. Their keys must be lower case, as lookups use lowered words.
    std::map<std::string, std::string> phones(spoken.begin(), spoken.end());
    std::set<std::string> wanted;
    for (const auto& w : vocabulary) wanted.insert(lower(w));
    std::ifstream dictionary(setup_.model + "/cmudict-en-us.dict");
    if (!dictionary) throw std::runtime_error("no pronouncing dictionary in " + setup_.model);
    for (std::string line; std::getline(dictionary, line);) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string word = line.substr(0, space);  // variants read "word(2)": the first one will do
        if (wanted.contains(word) && !phones.contains(word)) phones[word] = line.substr(space + 1);
    }
    // A word that sounds exactly like one before it ("two" after "to")
    // could only be told apart by chance: the first one stands for both.
    std::vector<std::string> kept;
    std::set<std::string> sounds;
    for (const auto& w : vocabulary) {
        const std::string word = lower(w);
        // A word without phones stops the setup here, before a grammar is written that names a
        // word its dictionary lacks.
        if (!phones.contains(word)) throw std::runtime_error("no pronunciation for \"" + word + "\"");
        // The order of the two tests matters: a repeated word stops at the first, and only a new
        // word tries to claim its phones. The insert fails when a kept word already has exactly
        // the same phones.
        if (std::find(kept.begin(), kept.end(), word) == kept.end() && sounds.insert(phones[word]).second)
            kept.push_back(word);
    }
    std::ofstream dict(folder_ + "/words.dict"), grammar(folder_ + "/words.gram");
    grammar << "#JSGF V1.0;\ngrammar words;\npublic <words> = ( ";
    bool first = true;
    for (const auto& word : kept) {
        // Both files are written from the same list, so each word in the grammar has its
        // dictionary entry. The closing ")*" allows any number of words in any order, including
        // none.
        dict << word << ' ' << phones[word] << '\n';
        grammar << (first ? "" : " | ") << word;
        first = false;
    }
    grammar << " )* ;\n";
    if (!dict || !grammar) throw std::runtime_error("cannot write the recogniser's word list");
}

Recogniser::~Recogniser()
{
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> Recogniser::recognise(const Sound& sound) const
{
    // Loudest peak at -3 dBFS, with a little silence around.
    Sound scaled{recogniserRate, resample(sound.samples, sound.rate, recogniserRate)};
    // Starts just above zero so that a silent sound is not divided by zero.
    float peak = 1e-9f;
    for (float x : scaled.samples) peak = std::max(peak, std::abs(x));
    for (float& x : scaled.samples) x *= 0.7f / peak;
    // Added after scaling: 0.3 s is 4800 zero samples on each side.
    scaled.samples.insert(scaled.samples.begin(), static_cast<std::size_t>(0.3 * recogniserRate), 0.0f);
    scaled.samples.resize(scaled.samples.size() + static_cast<std::size_t>(0.3 * recogniserRate), 0.0f);
    // Each call overwrites the same file, so calls on one object must not overlap, although the
    // method is const. measurePhrase makes its two calls one after the other.
    const std::string audio = folder_ + "/phrase.wav";
    writeWav16(audio, scaled);

    const std::string output = orv::audio::runProgram(
        {setup_.program, "-infile", audio, "-hmm", setup_.model + "/en-us", "-dict", folder_ + "/words.dict",
         "-jsgf", folder_ + "/words.gram", "-logfn", "/dev/null"});
    std::vector<std::string> words;
    std::istringstream in(output);
    // Everything the program returns is split at white space and counted as heard words. Lowering
    // them lets them match the plain reference words.
    for (std::string w; in >> w;) words.push_back(lower(w));
    return words;
}

double wordsRecognised(const std::vector<std::string>& reference, const std::vector<std::string>& heard)
{
    // Avoids dividing by zero: no sung words means a share of 0.
    if (reference.empty()) return 0.0;
    // Longest common subsequence: the words heard in their sung order.
    std::vector<std::size_t> row(heard.size() + 1, 0);
    for (const auto& word : reference) {
        std::size_t diagonal = 0;
        for (std::size_t j = 1; j <= heard.size(); ++j) {
            // One row serves for the whole table: above saves the old value before it is
            // overwritten and becomes the diagonal for the next column. Sung "we sing now" against
            // heard "we now sing" keeps two words in order, a share of 2/3.
            const std::size_t above = row[j];
            row[j] = word == heard[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    // Divided by the sung words alone, so extra heard words do not lower the share, and it cannot
    // pass 1.
    return static_cast<double>(row[heard.size()]) / static_cast<double>(reference.size());
}

}  // namespace voicecheck
