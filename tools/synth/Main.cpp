// Builds the tune: reads the score, renders and masters it, writes the Ogg
// Vorbis file the intro plays, the dry sung voice for checks, and a picture.
#include "Karaoke.h"
#include "Loudness.h"
#include "Master.h"
#include "OggVorbisReader.h"
#include "OggVorbisWriter.h"
#include "Render.h"
#include "Score.h"
#include "Singer.h"
#include "Stems.h"
#include "TunePicture.h"
#include "WavFile.h"
#include "cli/ToolOptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// An empty path means the option was not given. The four optional outputs are then skipped, while
// parseArguments() refuses an empty path among the needed ones.
struct Arguments {
    std::string score, tracks, festival, music, vocals, voice, voiceDry, picture;
    bool report = false;
};

const ToolUsage tool{"synth",
                     "usage: synth --score DIR --tracks TRACKS.bin --festival TEXT2WAVE --music OUT.ogg\n"
                     "             [--vocals OUT.wav] [--voice OUT.wav] [--voice-dry OUT.wav]\n"
                     "             [--picture OUT.png] [--report mix]\n"};

Arguments parseArguments(int argc, char** argv)
{
    auto values = namedValues(argc, argv,
                              {"--score", "--tracks", "--festival", "--music", "--vocals", "--voice",
                               "--voice-dry", "--picture", "--report"});
    // The values fill the struct by position, so their order must follow the order of its fields.
    // Only the exact value "mix" switches the report on.
    Arguments a{values["--score"],     values["--tracks"],  values["--festival"],
                values["--music"],     values["--vocals"],  values["--voice"],
                values["--voice-dry"], values["--picture"], values["--report"] == "mix"};
    if (a.score.empty() || a.tracks.empty() || a.festival.empty() || a.music.empty())
        throw std::invalid_argument("--score, --tracks, --festival and --music are needed");
    return a;
}

// The steady clock is used because setting the system time does not move it.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const auto commandLine = readCommandLine(argc, argv, tool, [&] { return parseArguments(argc, argv); });
    // An int here is an exit status that ends the program at once; otherwise the variant holds the
    // parsed arguments.
    if (const int* status = std::get_if<int>(&commandLine)) return *status;
    const Arguments& args = std::get<Arguments>(commandLine);
    try {
        const auto start = std::chrono::steady_clock::now();
        const auto score = synth::readScore(args.score);
        const synth::Singer singer(args.festival, score.master.text("voice", "kal_diphone"));

        auto tune = synth::renderTune(score, synth::readKaraokeWords(args.tracks), singer, args.report);
        std::printf("synth: rendered in %.1f s\n", secondsSince(start));
        // Shaping runs once, before the loop, since running it again would filter and compress the
        // mix a second time.
        synth::shapeMix(tune.mix, score.master);

        // The encoder can lift peaks a little: measure the decoded file and
        // limit harder until it stays under the allowed true peak.
        const double target = score.master.number("loudness", -14.0);
        const double allowedPeak = score.master.number("true_peak", -1.0);
        double ceiling = score.master.number("limiter_ceiling", -1.6);
        // levelMix() works in place, so each attempt starts again from this copy instead of
        // limiting an already limited mix.
        const synth::Stereo shaped = tune.mix;
        // Makes at most five attempts. Each one writes to the same path, so the file that remains
        // belongs to the last attempt, and tune.mix holds the samples that went into it.
        for (int attempt = 0;; ++attempt) {
            tune.mix = shaped;
            const auto mastered = synth::levelMix(tune.mix, target, ceiling);
            orv::audio::writeOggVorbis(args.music, tune.mix.left, tune.mix.right,
                                       {musicSampleRate, 192000, 0x4f525634u, "orvalle34 synth"});
            auto decoded = orv::audio::readOggVorbis(args.music);
            synth::Stereo check(0);
            check.left = std::move(decoded.left);
            check.right = std::move(decoded.right);
            const double peak = synth::truePeakDb(check);
            std::printf("synth: ceiling %.2f dBTP: %.2f LUFS, true peak %.2f dBTP, after encoding %.2f LUFS, "
                        "%.2f dBTP\n",
                        ceiling, mastered.loudness, mastered.truePeak, synth::integratedLoudness(check),
                        peak);
            // Meters differ by a tenth or two of a dB: keep some room.
            if (peak <= allowedPeak - 0.3 || attempt == 4) break;
            // Lowers the ceiling by the overshoot, aiming 0.1 dB below the level that is accepted.
            // With -1.0 allowed and -0.9 measured, the ceiling drops by -0.9 + 1.4 = 0.5 dB, from
            // -1.6 to -2.1.
            ceiling -= peak - (allowedPeak - 0.4);
        }
        // One gain serves all three stems, so their balance against each other is kept. Only the
        // left channel of the vocals is used, because the stem is written from a single channel.
        const double stemGain = synth::stemGain({&tune.vocals.left, &tune.voice, &tune.voiceSpeech});
        for (std::vector<float>* stem : {&tune.vocals.left, &tune.voice, &tune.voiceSpeech})
            for (float& sample : *stem) sample = static_cast<float>(sample * stemGain);
        std::printf("synth: stems at %.2f dB against the mix\n", 20.0 * std::log10(stemGain));
        if (!args.vocals.empty()) synth::writeWavFloat(args.vocals, tune.vocals.left);
        if (!args.voice.empty()) synth::writeWavFloat(args.voice, tune.voice);
        if (!args.voiceDry.empty()) synth::writeWavFloat(args.voiceDry, tune.voiceSpeech);
        // Drawn after the loop, so it shows the levelled and limited mix, not the shaped one.
        if (!args.picture.empty()) synth::writeTunePicture(args.picture, tune.mix, score);
        std::printf("synth: done in %.1f s\n", secondsSince(start));
    } catch (const std::exception& error) {
        // Any standard exception from reading, rendering or writing ends here with status 1. Files
        // written before the failure stay on disk.
        std::fprintf(stderr, "synth: %s\n", error.what());
        return 1;
    }
    return 0;
}
