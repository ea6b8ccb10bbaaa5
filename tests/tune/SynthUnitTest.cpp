// The synthesizer's own parts that the tune depends on: the score notation a
// musician edits, the meters the master bus steers by, and what shapes the
// sung voice.
#include "Buffer.h"
#include "Effects.h"
#include "Karaoke.h"
#include "Loudness.h"
#include "Pitch.h"
#include "RunProgram.h"
#include "Score.h"
#include "Signal.h"
#include "Singer.h"
#include "Vocoder.h"
#include "facts/Timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

namespace {

// A score directory with one file, removed again afterwards.
class ScoreFile : public testing::Test {
protected:
    void SetUp() override
    {
        directory_ = std::filesystem::temp_directory_path() /
                     ("score-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(directory_);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    synth::Score read(const std::string& text)
    {
        std::ofstream(directory_ / "a.score") << text;
        return synth::readScore(directory_.string());
    }
    std::string errorOf(const std::string& text)
    {
        try {
            read(text);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

private:
    std::filesystem::path directory_;
};

TEST_F(ScoreFile, SequencesHoldAcrossLinesAndSharpsAreNotComments)
{
    const auto score = read("instrument lead type=synth wave=saw   # a comment\n"
                            "pattern tune length=32\n"
                            "  lead @4 A4 - . C#5+E5\n"
                            "  lead @4 - G4 - F#4>A4\n"
                            "play tune at=16 times=2 transpose=0,-2\n");
    const auto& notes = score.patterns.at("tune").notes.at("lead");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].row, 0);
    EXPECT_EQ(notes[0].length, 8);  // the rest ends it
    EXPECT_EQ(notes[1].row, 12);
    EXPECT_EQ(notes[1].pitches, (std::vector<double>{73, 76}));  // C#5 and E5
    EXPECT_EQ(notes[1].length, 8);                               // held on into the next line
    EXPECT_EQ(notes[2].row, 20);
    EXPECT_EQ(notes[2].length, 8);
    EXPECT_EQ(notes[3].path, (std::vector<double>{66, 69}));
    EXPECT_EQ(score.instrument("lead")->settings.text("wave", ""), "saw");
    ASSERT_EQ(score.placements.size(), 1u);
    EXPECT_EQ(score.placements[0].transpose, (std::vector<double>{0, -2}));
}

TEST_F(ScoreFile, DrumGridsCarryOnAndKnowTheirMarks)
{
    const auto score = read("instrument kick type=kick\n"
                            "pattern beat length=64\n"
                            "  kick X... x...\n"
                            "  kick o... ....\n");
    const auto& hits = score.patterns.at("beat").notes.at("kick");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].velocity, 1.0);
    EXPECT_EQ(hits[1].row, 8);
    EXPECT_EQ(hits[2].row, 16);
    EXPECT_EQ(hits[2].velocity, 0.45);
}

// The report's sections and the video's chapters take them as they come.
TEST_F(ScoreFile, MarkersComeInRowOrder)
{
    const auto score = read("marker 560 Theme A\nmarker 0 Light\nmarker 272 Drop\n");
    ASSERT_EQ(score.markers.size(), 3u);
    EXPECT_EQ(score.markers[0].label, "Light");
    EXPECT_EQ(score.markers[1].row, 272);
    EXPECT_EQ(score.markers[2].label, "Theme A");
}

// A score the reader must refuse, and what it says.
struct BadScore {
    const char* text;
    const char* message;
};

TEST_F(ScoreFile, MistakesNameTheFileAndLine)
{
    const BadScore cases[] = {
        {"instrument a\nbogus x=1\n", "a.score:2: unknown statement bogus"},
        {"instrument a\npattern p\n  a @2 - A4\n", "a.score:3: a hold with no note before it"},
        {"instrument a\npattern p\n  a @2 A4 . -\n", "a.score:3: a hold with no note before it"},
        {"instrument a\npattern p\n  a @2 H4\n", "a.score:3: bad pitch H4"},
        {"instrument a\npattern p\n  a xq..\n", "a.score:3: unknown grid mark q"},
        {"pattern p\nplay p\n", "a.score:2: play needs at=ROW"},
        {"play nothing at=0\n", "a.score:1: unknown pattern nothing"},
        {"pattern p\n  ghost x...\nplay p at=0\n", "a.score:2: unknown instrument ghost"},
        {"instrument a\nautomate a cutoff 10=1 5=2\n", "a.score:2: automation rows must rise"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

// A misspelt or misplaced name would otherwise go unheard and change the sound.
TEST_F(ScoreFile, StopsOnANameItDoesNotKnow)
{
    const BadScore cases[] = {
        {"tempo bpm=140\n", "a.score:1: unknown statement tempo"},
        {"instrument a type=synth cutof=800\n",
         "a.score:1: unknown setting cutof for an instrument of type synth"},
        {"instrument a\n  attack=0.1 atack=0.1\n",
         "a.score:2: unknown setting atack for an instrument of type synth"},
        {"instrument a\n  type=kick\n", "a.score:2: unknown setting type for an instrument of type synth"},
        {"instrument k type=kick wave=saw\n",
         "a.score:1: unknown setting wave for an instrument of type kick"},
        {"instrument a type=kik\n", "a.score:1: unknown instrument type kik"},
        {"instrument a wave=sawtooth\n", "a.score:1: unknown wave sawtooth"},
        {"instrument a cutoff=high\n", "a.score:1: setting cutoff=high is not a number"},
        {"master loudnes=-14\n", "a.score:1: unknown master setting loudnes"},
        {"master loudness=-14\n  voice_rom=18\n", "a.score:2: unknown master setting voice_rom"},
        {"automate ghost cutoff 0=1 8=2\n", "a.score:1: unknown instrument ghost"},
        {"instrument a\nautomate a cutof 0=1 8=2\n",
         "a.score:2: unknown parameter cutof (cutoff, resonance or gain)"},
        {"automate master cutoff 0=1 8=2\n", "a.score:1: the master bus automates only its gain"},
        {"instrument a\npattern p\n  a @words A4:4\n",
         "a.score:3: a sung note is a pitch alone, the karaoke places it: A4:4"},
        {"pattern p\nplay p at=0 words=1\n", "a.score:2: unknown play setting words"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;

    const auto score = read("master voice=en-us loudness=-14 voice_room=18\n"
                            "instrument v type=vocoder wave=supersaw cutoff=900 bands=20 level=-3 legato=1\n"
                            "automate v cutoff 0=800 32=1600\n");
    EXPECT_EQ(score.master.text("voice", ""), "en-us");
    EXPECT_EQ(score.instrument("v")->type, "vocoder");
    EXPECT_EQ(score.instrument("v")->settings.number("bands", 0), 20);
    EXPECT_EQ(score.automations.size(), 1u);
}

// Sung notes take the rows of the karaoke words shown where they are placed.
TEST_F(ScoreFile, SungNotesTakeTheKaraokeRows)
{
    const auto score = read("instrument v type=vocoder\n"
                            "pattern line length=64\n"
                            "  v @words E4 C5>A4\n");
    const auto& notes = score.patterns.at("line").notes.at("v");
    const std::vector<synth::KaraokeWord> karaoke{
        {1, 0, 100, 106, "I"}, {1, 1, 106, 128, "will"}, {2, 0, 128, 140, "Demo"}, {2, 1, 140, 150, "or"}};
    const auto placed = synth::placeNotes(notes, 128, 192, karaoke);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].note.row, 0);
    EXPECT_EQ(placed[0].note.length, 12);
    EXPECT_EQ(placed[0].word, "Demo");
    EXPECT_EQ(placed[1].note.row, 12);
    EXPECT_EQ(placed[1].note.length, 10);
    EXPECT_EQ(placed[1].note.path, (std::vector<double>{72, 69}));
    EXPECT_EQ(placed[1].word, "or");
    // Three words shown for two notes: the voice and the picture disagree.
    EXPECT_THROW(synth::placeNotes(notes, 100, 192, karaoke), std::runtime_error);
    EXPECT_THROW(synth::placeNotes(notes, 0, 64, karaoke), std::runtime_error);
}

synth::Stereo sine(double hz, double amplitude, double phase, double seconds)
{
    synth::Stereo s(static_cast<std::size_t>(seconds * musicSampleRate));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const auto v =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / musicSampleRate + phase));
        s.left[i] = s.right[i] = v;
    }
    return s;
}

TEST(Meters, ReadAReferenceSineLikeABroadcastMeter)
{
    // A 1 kHz sine at -20 dBFS in both channels is -20 LUFS.
    EXPECT_NEAR(synth::integratedLoudness(sine(1000, 0.1, 0, 5)), -20.0, 0.1);
    // At a quarter of the rate with a 45 degree phase every sample misses
    // the crest by 3 dB; the true peak still finds it.
    EXPECT_NEAR(synth::truePeakDb(sine(12000, 0.5, std::numbers::pi / 4, 1)), -6.02, 0.2);
}

TEST(Meters, GateIgnoresSilence)
{
    auto signal = sine(1000, 0.1, 0, 10);
    for (std::size_t i = signal.frames() / 2; i < signal.frames(); ++i)
        signal.left[i] = signal.right[i] = 0.0f;
    EXPECT_NEAR(synth::integratedLoudness(signal), -20.0, 0.2);
}

// Root mean square of one channel over [from, to) seconds.
double rmsDb(const std::vector<float>& x, double from, double to)
{
    double sum = 0.0;
    const auto a = static_cast<std::size_t>(from * musicSampleRate),
               b = static_cast<std::size_t>(to * musicSampleRate);
    for (std::size_t i = a; i < b; ++i) sum += double(x[i]) * x[i];
    return 10.0 * std::log10(sum / static_cast<double>(b - a));
}

TEST(RoomForVoice, LowersOnlyTheSpeechBandAndOnlyWhileTheVoiceSings)
{
    auto low = sine(60, 0.3, 0, 2), mid = sine(1000, 0.3, 0, 2);
    synth::Stereo music(low.frames());
    for (std::size_t i = 0; i < music.frames(); ++i)
        music.add(i, low.left[i] + mid.left[i], low.right[i] + mid.right[i]);
    std::vector<float> voice(music.frames(), 0.0f);
    for (std::size_t i = musicSampleRate / 2; i < musicSampleRate; ++i)
        voice[i] = static_cast<float>(0.2 * std::sin(0.05 * static_cast<double>(i)));
    const auto original = music.left;
    synth::makeRoomForVoice(music, voice, 12.0, 300.0, 3400.0);
    // The 1 kHz tone against the same tone untouched, and the 60 Hz one.
    const auto change = [&](double lowHz, double highHz, double from, double to) {
        return rmsDb(voicecheck::bandPass(music.left, musicSampleRate, lowHz, highHz), from, to) -
               rmsDb(voicecheck::bandPass(original, musicSampleRate, lowHz, highHz), from, to);
    };
    EXPECT_NEAR(change(700, 1400, 0.1, 0.4), 0.0, 0.2) << "before the voice";
    EXPECT_NEAR(change(700, 1400, 0.6, 0.9), -12.0, 1.0) << "while it sings";
    EXPECT_NEAR(change(700, 1400, 1.2, 1.8), 0.0, 0.2) << "after it";
    EXPECT_NEAR(change(40, 90, 0.6, 0.9), 0.0, 0.5) << "below the band";
}

// A spoken "word": a 150 Hz buzz that fades in and out over 0.2 s.
std::vector<float> buzzWord()
{
    std::vector<float> word(static_cast<std::size_t>(0.2 * musicSampleRate));
    for (std::size_t i = 0; i < word.size(); ++i) {
        const double t = static_cast<double>(i) / musicSampleRate;
        word[i] = static_cast<float>(0.3 * std::sin(std::numbers::pi * t / 0.2) *
                                     std::sin(2 * std::numbers::pi * 150 * t) *
                                     (1.0 + 0.5 * std::sin(2 * std::numbers::pi * 300 * t)));
    }
    return word;
}

TEST(Vocoder, StretchesTheSpokenWordToItsNoteKeepingItsPitch)
{
    const auto carrier = sine(110, 0.5, 0, 2).left;
    const synth::SungWord word{0.5, 0.8, std::make_shared<const std::vector<float>>(buzzWord())};
    synth::Settings settings;
    const auto sung = synth::vocode(carrier, {word}, settings);
    ASSERT_EQ(sung.speech.size(), carrier.size());
    ASSERT_EQ(sung.voice.size(), carrier.size());
    // Silent before the word and after its note; sounding across the note.
    EXPECT_LT(rmsDb(sung.speech, 0.0, 0.4), -90.0);
    EXPECT_LT(rmsDb(sung.speech, 1.35, 2.0), -90.0);
    for (double at : {0.55, 0.9, 1.2}) EXPECT_GT(rmsDb(sung.speech, at, at + 0.05), -40.0) << at;
    EXPECT_GT(rmsDb(sung.voice, 0.9, 0.95), -60.0);
    // Four times as long, still at 150 Hz (a naive stretch would drop it two octaves).
    const auto frames = voicecheck::trackPitch(
        voicecheck::resample(std::vector<float>(sung.speech.begin() + 26400, sung.speech.begin() + 62400),
                             musicSampleRate, 16000),
        16000, 50, 500);
    int voiced = 0;
    for (const auto& f : frames) {
        if (f.hz <= 0.0) continue;
        ++voiced;
        EXPECT_NEAR(voicecheck::centsFrom(f.hz, 69.0 + 12.0 * std::log2(150.0 / 440.0)), 0.0, 50.0)
            << f.hz << " Hz";
    }
    EXPECT_GT(voiced, 50);
}

// Below carrier_from the voice is the sung word alone, in its share: the
// carrier there would sing a second pitch over the word's own.
TEST(Vocoder, LeavesTheLowsToTheSungWordBelowCarrierFrom)
{
    const auto carrier = sine(110, 0.5, 0, 2).left;
    const synth::SungWord word{0.5, 0.8, std::make_shared<const std::vector<float>>(buzzWord())};
    for (const bool split : {true, false}) {
        synth::Settings settings;
        settings.set("speech_mix", "0.6");
        if (split) settings.set("carrier_from", "1000");
        const auto sung = synth::vocode(carrier, {word}, settings);
        std::vector<float> residual(sung.voice.size());
        for (std::size_t i = 0; i < residual.size(); ++i) residual[i] = sung.voice[i] - 0.6f * sung.speech[i];
        const auto low = [](const std::vector<float>& x) {
            return rmsDb(voicecheck::bandPass(x, musicSampleRate, 50.0, 400.0), 0.55, 1.25);
        };
        const double words = low(sung.speech) + 20.0 * std::log10(0.6);
        if (split)
            EXPECT_LT(low(residual), words - 30.0) << "the carrier sounds under the word";
        else
            EXPECT_GT(low(residual), words - 30.0) << "the check could not tell the carrier from the word";
    }
}

// A spoken vowel whose formant glides from 400 Hz to 1600 Hz over its 0.3 s,
// as a vowel between two consonants moves, on a 150 Hz buzz.
std::vector<float> glidingVowel()
{
    std::vector<float> word(static_cast<std::size_t>(0.3 * musicSampleRate));
    for (std::size_t i = 0; i < word.size(); ++i) {
        const double t = static_cast<double>(i) / musicSampleRate;
        const double formant = 400.0 + 1200.0 * t / 0.3;
        const double edges = std::min({1.0, t / 0.02, (0.3 - t) / 0.02});
        double sum = 0.0;
        for (int k = 1; k <= 16; ++k)
            sum += std::exp(-std::pow((150.0 * k - formant) / 200.0, 2)) *
                   std::sin(2 * std::numbers::pi * 150 * k * t);
        word[i] = static_cast<float>(0.2 * edges * sum);
    }
    return word;
}

// Held over a long note, the vowel keeps near its middle's sound for most of
// the note where only a tenth of it stretches, and glides all through it
// where all of it does.
TEST(Vocoder, HoldsTheMiddleOfTheVowelForALongNote)
{
    const auto carrier = sine(110, 0.5, 0, 2).left;
    const synth::SungWord word{0.5, 1.2, std::make_shared<const std::vector<float>>(glidingVowel())};
    // How much brighter the word is at 70 % of its note than at 30 %, in dB.
    const auto brightening = [&](const char* heldShare) {
        synth::Settings settings;
        settings.set("held_share", heldShare);
        const auto speech = synth::vocode(carrier, {word}, settings).speech;
        const auto brightness = [&](double at) {
            const double from = 0.5 + at * 1.2 - 0.02, to = from + 0.04;
            return rmsDb(voicecheck::bandPass(speech, musicSampleRate, 1100.0, 1700.0), from, to) -
                   rmsDb(voicecheck::bandPass(speech, musicSampleRate, 300.0, 700.0), from, to);
        };
        return brightness(0.7) - brightness(0.3);
    };
    const double whole = brightening("1"), middle = brightening("0.1");
    EXPECT_GT(whole, 12.0) << "the check could not see the glide";
    EXPECT_LT(std::abs(middle), 0.2 * whole) << "the held middle glides on";
}

// Festival sings one syllable a note only where our count agrees with its
// lexicon: these are its counts for the karaoke's words and a few others.
TEST(Singer, CountsSyllablesAsFestivalSplitsThem)
{
    const std::vector<std::pair<std::string, int>> words{
        {"i", 1},     {"will", 1},  {"fly", 1},   {"to", 1},     {"orvalle", 2}, {"you", 1},
        {"come", 1},  {"along", 2}, {"demo", 2},  {"or", 1},     {"die", 1},     {"see", 1},
        {"there", 1}, {"day", 1},   {"table", 2}, {"yellow", 2}, {"party", 2},   {"invitation", 4}};
    for (const auto& [word, syllables] : words) EXPECT_EQ(synth::syllableCount(word), syllables) << word;
}

TEST(Singer, SharesTheMelodyOutOverTheSyllables)
{
    struct Case {
        std::vector<std::string> words;
        std::vector<double> melody;
        std::vector<std::vector<std::vector<double>>> hz;  // per word, per syllable
    };
    const std::vector<Case> cases{
        {{"fly"}, {100}, {{{100}}}},
        {{"along"}, {110, 130}, {{{110}, {130}}}},                  // a note a syllable
        {{"orvalle"}, {130, 123, 110}, {{{130}, {123, 110}}}},      // the last syllable glides
        {{"demo"}, {165}, {{{165}, {165}}}},                        // one note held over both
        {{"or", "val"}, {130, 123, 110}, {{{130}}, {{123, 110}}}},  // a pronounce line in two words
    };
    for (const auto& c : cases) {
        const auto shared = synth::shareOutNotes(c.words, c.melody, 0.6);
        ASSERT_EQ(shared.size(), c.hz.size()) << c.words.front();
        double total = 0.0;
        for (std::size_t w = 0; w < shared.size(); ++w) {
            ASSERT_EQ(shared[w].size(), c.hz[w].size()) << c.words[w];
            for (std::size_t s = 0; s < shared[w].size(); ++s) {
                EXPECT_EQ(shared[w][s].hz, c.hz[w][s]) << c.words[w] << " syllable " << s;
                for (double seconds : shared[w][s].seconds) total += seconds;
            }
        }
        EXPECT_NEAR(total, 0.6, 1e-9) << c.words.front() << ": the notes fill the word";
    }
}

TEST(Singer, MarksUpWordsAsTextAndRefusesAnythingElse)
{
    const auto markup =
        synth::singingMarkup({{"Or-valle", {130.81, 123.47, 110.0}, 0.375}, {"die", {82.41}, 0.2}});
    EXPECT_NE(markup.find("<PITCH FREQ=\"130.81\"><DURATION SECONDS=\"0.1250\">or</DURATION></PITCH>"),
              std::string::npos)
        << markup;
    EXPECT_NE(
        markup.find("<PITCH FREQ=\"123.47+110.00\"><DURATION SECONDS=\"0.1250+0.1250\">valle</DURATION>"),
        std::string::npos)
        << markup;
    EXPECT_NE(markup.find("</DURATION></PITCH>\n<REST SECONDS=\"0.6000\"></REST>\n<PITCH FREQ=\"82.41\">"),
              std::string::npos)
        << "a rest between words: " << markup;
    for (const char* text : {"a<b", "x&y", "\"", "(quit)", "one\ntwo", "", " - "})
        EXPECT_THROW(synth::singingMarkup({{text, {110.0}, 0.3}}), std::runtime_error) << text;
}

// Left to itself, festival's singing mode times a word's first syllable by
// the phones of the whole word, and "along" sings its second note almost
// from the start.
TEST(Singer, HoldsEachSyllableForItsOwnNote)
{
    const synth::Singer singer(FESTIVAL_TEXT2WAVE, "kal_diphone");
    const double low = 164.81, high = 246.94, seconds = 1.0;
    const auto sung = singer.sing({{"along", {low, high}, seconds}});
    ASSERT_EQ(sung.size(), 1u);
    constexpr double rate = 16000.0;
    const auto frames =
        voicecheck::trackPitch(voicecheck::resample(sung[0], musicSampleRate, rate), rate, 50.0, 500.0);
    // Frames on each note in each half of the word, its edges left out.
    int onLow[2] = {0, 0}, onHigh[2] = {0, 0};
    for (const auto& f : frames) {
        if (f.hz <= 0.0 || f.seconds < 0.1 || f.seconds > seconds - 0.1 || std::abs(f.seconds - 0.5) < 0.1)
            continue;
        const int half = f.seconds < 0.5 ? 0 : 1;
        onLow[half] += std::abs(1200.0 * std::log2(f.hz / low)) <= 50.0;
        onHigh[half] += std::abs(1200.0 * std::log2(f.hz / high)) <= 50.0;
    }
    EXPECT_GT(onLow[0], 3 * onHigh[0]) << "the first half sings the first note";
    EXPECT_GT(onHigh[1], 3 * onLow[1]) << "the second half sings the second note";
}

// A sung word's voiced pitch frames, and how many lie within `cents` of `hz`.
struct VoicedFrames {
    int voiced = 0, near = 0;
};

VoicedFrames voicedFramesNear(const std::vector<float>& word, double hz, double cents)
{
    constexpr double rate = 16000.0;
    VoicedFrames counted;
    for (const auto& f :
         voicecheck::trackPitch(voicecheck::resample(word, musicSampleRate, rate), rate, 50.0, 500.0)) {
        if (f.hz <= 0.0) continue;
        ++counted.voiced;
        counted.near += std::abs(1200.0 * std::log2(f.hz / hz)) <= cents;
    }
    return counted;
}

// A word sung on into the next keeps its last consonant: the "m" of "come"
// stays with it, at its pitch, and "along" starts on its own note.
TEST(Singer, CutsEachWordWhereTheNextOneBegins)
{
    const synth::Singer singer(FESTIVAL_TEXT2WAVE, "kal_diphone");
    const double come = 146.83, along = 220.0;
    const auto sung = singer.sing({{"come", {come}, 0.3, false}, {"along", {along, 196.0}, 0.6}});
    ASSERT_EQ(sung.size(), 2u);
    // It ends 30 ms after its time, quiet ends trimmed.
    EXPECT_LE(static_cast<double>(sung[1].size()) / musicSampleRate, 0.6 + 0.03 + 0.005);
    const VoicedFrames frames = voicedFramesNear(sung[1], come, 100.0);
    EXPECT_GT(frames.voiced, 20);
    EXPECT_EQ(frames.near, 0) << "\"along\" starts with the end of \"come\"";
}

// A word parted from the next by a rest ends at the rest, and the next word
// still starts on its own time and note.
TEST(Singer, KeepsTheNextWordOnTimeAfterARest)
{
    const synth::Singer singer(FESTIVAL_TEXT2WAVE, "kal_diphone");
    const double see = 146.83, you = 220.0;
    const auto markup = synth::singingMarkup({{"see", {see}, 0.25, false, 0.35}, {"you", {you}, 0.4}});
    EXPECT_NE(markup.find(">see</DURATION></PITCH>\n<REST SECONDS=\"0.3500\"></REST>\n<PITCH"),
              std::string::npos)
        << markup;
    const auto sung = singer.sing({{"see", {see}, 0.25, false, 0.35}, {"you", {you}, 0.4}});
    ASSERT_EQ(sung.size(), 2u);
    EXPECT_LE(static_cast<double>(sung[0].size()) / musicSampleRate, 0.25 + 0.03 + 0.005);
    const VoicedFrames frames = voicedFramesNear(sung[1], you, 50.0);
    EXPECT_GT(frames.voiced, 20);
    EXPECT_GT(frames.near, frames.voiced * 8 / 10) << "\"you\" sings its own note";
}

// Words reach festival and paths the recogniser as arguments, never through a
// shell: what they hold cannot change what runs.
TEST(RunProgram, PassesArgumentsAsTheyAreAndReportsFailures)
{
    EXPECT_EQ(orv::audio::runProgram({"printf", "%s|", "a b", "$(echo x); echo y", "'q'"}),
              "a b|$(echo x); echo y|'q'|");
    for (const std::vector<std::string>& failing :
         {std::vector<std::string>{"false"}, {"/nonexistent/program"}, {"sh", "-c", "kill -9 $$"}})
        EXPECT_THROW(orv::audio::runProgram(failing), std::runtime_error) << failing.front();
}

}  // namespace
