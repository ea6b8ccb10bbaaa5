// Prints how well the sung phrases can be understood, phrase by phrase:
// intelligibility of the voice and of the whole tune against the spoken
// words, the voice's lead over the music, recognised words and pitch.
#include "Figures.h"
#include "OggVorbisReader.h"
#include "Score.h"
#include "cli/ToolOptions.h"

#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Halving each channel keeps a sound that is equal in both at its level: 0.8 and 0.8 give 0.8,
// while 0.8 on one side alone gives 0.4.
voicecheck::Sound monoMix(const std::string& path)
{
    const auto ogg = orv::audio::readOggVorbis(path);
    voicecheck::Sound mix{static_cast<double>(ogg.sampleRate), std::vector<float>(ogg.left.size())};
    for (std::size_t i = 0; i < mix.samples.size(); ++i) mix.samples[i] = 0.5f * (ogg.left[i] + ogg.right[i]);
    return mix;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
    // The dash marks an empty result, so a phrase in which nothing was heard still prints
    // something after its label.
    return out.empty() ? "-" : out;
}

}  // namespace

int main(int argc, char** argv)
{
    const ToolUsage tool{"voicecheck",
                         "usage: voicecheck --score DIR --tracks TRACKS.bin --voice VOICE.wav\n"
                         "                  --dry VOICE-DRY.wav --music MUSIC.ogg\n"
                         "                  [--recogniser pocketsphinx_continuous --model MODEL_DIR]\n"};
    auto commandLine = readCommandLine(argc, argv, tool, [&] {
        auto values = namedValues(
            argc, argv, {"--score", "--tracks", "--voice", "--dry", "--music", "--recogniser", "--model"});
        // operator[] adds an empty entry for a missing name, so an option left out and one given
        // an empty value fail alike. The recogniser and its model are optional and not checked
        // here.
        for (const char* needed : {"--score", "--tracks", "--voice", "--dry", "--music"})
            if (values[needed].empty()) throw std::invalid_argument(std::string(needed) + " is needed");
        return values;
    });
    // The result holds either an exit status, which ends the program here, or the map of option
    // values.
    if (const int* status = std::get_if<int>(&commandLine)) return *status;
    auto& a = std::get<std::map<std::string, std::string>>(commandLine);
    try {
        // The three recordings are loaded once and shared by all phrases; an exception while
        // reading ends in the catch below with status 1.
        const voicecheck::Recordings recordings{voicecheck::readWav(a["--voice"]),
                                                voicecheck::readWav(a["--dry"]), monoMix(a["--music"])};
        // Used only for the recogniser's vocabulary; the phrases to measure come from the score
        // and the track table.
        const auto lines = voicecheck::karaokeLines();
        const auto phrases =
            voicecheck::sungPhrases(synth::readScore(a["--score"]), synth::readKaraokeWords(a["--tracks"]));
        // Stays null without --recogniser. The word columns then print 0.00 and the lines about
        // heard words are left out.
        std::unique_ptr<voicecheck::Recogniser> recogniser;
        if (!a["--recogniser"].empty())
            recogniser = voicecheck::makeRecogniser({a["--recogniser"], a["--model"]}, lines);

        std::printf("%-5s %-6s %-6s %-18s %-5s %-5s %-6s %s\n", "row", "voice", "mix", "weakest lead dB",
                    "words", "dry", "pitch", "phrase");
        std::vector<voicecheck::PhraseFigures> all;
        for (const auto& phrase : phrases) {
            // emplace_back may move the earlier elements, so f, and weakest which points into it,
            // are good only until the next turn of the loop.
            const auto& f = all.emplace_back(voicecheck::measurePhrase(phrase, recordings, recogniser.get()));
            const auto& weakest = f.weakestLead();
            // The lead and its word share one heading: 7 characters, a space and 10 more fill its
            // 18.
            std::printf("%-5d %-6.3f %-6.3f %-7.1f %-10s %-5.2f %-5.2f %-6.3f %s\n", f.row,
                        f.voiceIntelligibility, f.mixIntelligibility, weakest.db, weakest.word.c_str(),
                        f.voiceWords, f.dryWords, f.onPitchShare(), f.text.c_str());
            std::printf("      leads:");
            for (const auto& l : f.leads) std::printf(" %s %.1f", l.word.c_str(), l.db);
            std::printf("\n");
            if (recogniser)
                std::printf("      heard in voice: %s | in dry: %s\n", joined(f.heardInVoice).c_str(),
                            joined(f.heardInDry).c_str());
        }
        // Runs after the loop because the totals weigh each phrase by its words and voiced frames,
        // which are known only once all are measured.
        const auto total = voicecheck::summarise(all);
        std::printf("on pitch: %.3f of %d voiced frames\n", total.onPitchShare, total.voicedFrames);
        if (recogniser)
            std::printf(
                "words heard: voice %.2f, dry %.2f of %d sung; weakest phrase: voice %.2f, dry %.2f\n",
                total.voiceWords, total.dryWords, total.words, total.weakestVoicePhrase,
                total.weakestDryPhrase);
    } catch (const std::exception& error) {
        // Phrases measured before the failure have already been printed to standard output; the
        // message goes to standard error.
        std::fprintf(stderr, "voicecheck: %s\n", error.what());
        return 1;
    }
    return 0;
}
