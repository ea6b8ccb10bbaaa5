/*
 * Renders a score into a finished stereo mix plus separate voice stems. Patterns are first laid
 * out as timed notes per instrument, from which the kick-driven ducking curve is derived.
 * Instruments then render on worker threads and are mixed one by one on the calling thread, with
 * vocoder tracks held apart from the music. Echoes and reverb follow, then room is made for the
 * voice, the singing is added, and the fade covers the sum. Buffers of one fixed length are shared
 * by these stages, so their order matters.
 */
#include "Render.h"

#include "Dsp.h"
#include "Effects.h"
#include "Karaoke.h"
#include "Loudness.h"
#include "Vocoder.h"
#include "Voices.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace synth {
namespace {

struct TimedNote {
    NoteEvent event;
    // A view owns nothing: the text it points at must outlive the note.
    std::string_view word;  // the karaoke word it sings, empty for none
};

// Every note of every placement, per instrument, in seconds, in time order.
std::map<std::string, std::vector<TimedNote>> layOutNotes(const Score& score,
                                                          const std::vector<KaraokeWord>& karaoke)
{
    std::map<std::string, std::vector<TimedNote>> notes;
    for (const auto& placement : score.placements) {
        const auto& pattern = score.patterns.at(placement.pattern);
        for (int repeat = 0; repeat < placement.times; ++repeat) {
            // Counted in rows. A 16-row pattern placed at row 64 starts its third repeat at 64 + 2
            // * 16 = 96.
            const double origin = placement.row + repeat * pattern.length;
            // The list is cycled over the repeats: {0, 5} with three repeats gives 0, 5, 0. An
            // empty list leaves the pitch alone.
            const double transpose =
                placement.transpose.empty()
                    ? 0.0
                    : placement.transpose[static_cast<std::size_t>(repeat) % placement.transpose.size()];
            for (const auto& [instrument, list] : pattern.notes) {
                for (const auto& [note, word] : placeNotes(list, origin, origin + pattern.length, karaoke)) {
                    // A chord becomes one timed note per pitch, all with the same start, length
                    // and word.
                    for (double pitch : note.pitches) {
                        TimedNote timed;
                        timed.event.start = (origin + note.row) * secondsPerRow;
                        timed.event.length = note.length * secondsPerRow;
                        timed.event.pitch = pitch + transpose;
                        for (double p : note.path) timed.event.path.push_back(p + transpose);
                        timed.event.velocity = note.velocity * dbToGain(placement.gainDb);
                        timed.word = word;
                        notes[instrument].push_back(std::move(timed));
                    }
                }
            }
        }
    }
    for (auto& [name, list] : notes) {
        // Stable, so notes that start together keep the order in which they were laid out, and
        // their indices do not vary between builds.
        std::stable_sort(list.begin(), list.end(), [](const TimedNote& a, const TimedNote& b) {
            return a.event.start < b.event.start;
        });
        // Used without a check: each instrument named in a placed pattern must exist in the score.
        const auto* instrument = score.instrument(name);
        const bool legato = instrument->settings.number("legato", 0.0) > 0.0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].event.index = static_cast<int>(i);
            // A legato note slides only if the previous one lasts until it starts; the margin
            // absorbs rounding from the row conversion. The slide begins where the previous pitch
            // path ended, or at its plain pitch if it had no path.
            if (legato && i > 0 &&
                list[i - 1].event.start + list[i - 1].event.length >= list[i].event.start - 1e-6)
                list[i].event.slideFrom =
                    list[i - 1].event.path.empty() ? list[i - 1].event.pitch : list[i - 1].event.path.back();
        }
    }
    return notes;
}

std::map<std::string, Curve> automationCurves(const Score& score)
{
    std::map<std::string, Curve> curves;
    for (const auto& a : score.automations) {
        // Keys read like "lead.cutoff". Automations with the same key add their points to one
        // curve.
        auto& curve = curves[a.instrument + "." + a.parameter];
        for (const auto& [row, value] : a.points) curve.add(row * secondsPerRow, value);
    }
    return curves;
}

// Pumping: the gain each sample gets from the kicks before it.
std::vector<float> duckingCurve(const std::vector<double>& kicks, std::size_t frames, double release)
{
    std::vector<float> curve(frames, 0.0f);
    for (double kick : kicks) {
        const auto first = static_cast<std::size_t>(std::lround(kick * sampleRate));
        // After four release times the shape has decayed to about 2 %, so the rest is cut off.
        const auto length = static_cast<std::size_t>(release * 4.0 * sampleRate);
        for (std::size_t i = first; i < std::min(frames, first + length); ++i) {
            const double t = static_cast<double>(i - first) / sampleRate;
            // The 3 ms ramp avoids a click at the hit. With a release of 0.11 s, the shape is down
            // to about 0.37 after 0.11 s.
            const double shape = std::min(1.0, t / 0.003) * std::exp(-t / release);
            // Taking the maximum keeps overlapping hits within 1 and makes the order of the kicks
            // irrelevant.
            curve[i] = std::max(curve[i], static_cast<float>(shape));
        }
    }
    return curve;
}

// Strips everything but letters and apostrophes before the lookup, so "there," is found as
// "there". Letter case is kept, and a word without an entry is spoken as it is.
std::string spokenForm(std::string_view word, const Score& score)
{
    std::string plain;
    for (char c : word)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') plain += c;
    const auto it = score.pronunciations.find(plain);
    return it == score.pronunciations.end() ? plain : it->second;
}

// The words of one vocoder instrument, placed on its notes and sung at
// their pitches, as the carrier plays them.
std::vector<SungWord> sungWords(const std::vector<TimedNote>& notes, const Score& score, const Singer& singer,
                                const Settings& settings)
{
    const double gap = settings.number("word_gap", 0.03);
    const double longest = settings.number("longest_word", 1.2);
    const double longestSung = settings.number("longest_sung", 1e9);
    const double octave = 12.0 * settings.number("octave", 0.0);
    // Filled in step with the requests: entry w of one belongs to entry w of the other, which is
    // how the sung audio finds its word afterwards.
    std::vector<SungWord> words;
    std::vector<SungRequest> requests;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const auto& note = notes[i];
        if (note.word.empty()) continue;
        double span = note.event.length;
        const bool followed = i + 1 < notes.size() && !notes[i + 1].word.empty();
        // Cuts a note that overlaps the next sung one. A 0.5 s note followed after 0.4 s has a
        // span of 0.4, and the default gap leaves a length of 0.37.
        if (followed) span = std::min(span, notes[i + 1].event.start - note.event.start);
        const double length = std::min(longest, span - gap);
        // A phrase runs on to its sentence's end, while the words follow
        // each other without a pause.
        const char last = note.word.back();
        // The test for a following word comes first because the last condition reads the next
        // note, which may not exist. More than 60 ms of silence also ends a phrase.
        const bool endsPhrase = !followed || last == '?' || last == '!' || last == '.' ||
                                notes[i + 1].event.start - (note.event.start + note.event.length) > 0.06;
        std::vector<double> melody;
        for (double pitch : note.event.path.empty() ? std::vector<double>{note.event.pitch} : note.event.path)
            melody.push_back(midiToHz(pitch + octave));
        const std::string text = spokenForm(note.word, score);
        // Festival holds a long note by stretching its diphones, the glides
        // into and out of the vowel with them, and a slow glide is heard as
        // syllables of its own ("there" as "the a are"): a word on one note
        // is sung short, and the vocoder holds its vowel.
        double sung = endsPhrase ? length : span, restAfter = 0.0;
        if (melody.size() == 1 && sung > longestSung) {
            // The time taken from the word is returned as rest, so the next word still starts on
            // its note. A span of 1.0 s with a limit of 0.4 gives 0.4 sung and 0.6 rest.
            if (!endsPhrase) restAfter = span - longestSung;
            sung = longestSung;
        }
        requests.push_back({text, melody, sung, endsPhrase, restAfter});
        words.push_back({note.event.start, length, nullptr});
    }
    // All words go in one call because phrases run across them. The result must hold one recording
    // per request, in the same order.
    auto sung = singer.sing(requests);
    for (std::size_t w = 0; w < words.size(); ++w)
        words[w].speech = std::make_shared<const std::vector<float>>(std::move(sung[w]));
    return words;
}

void mixTrack(const Stereo& track, const Settings& s, const Curve* gainCurve,
              const std::vector<float>& ducking, Stereo& mix, Stereo& reverbSend, Stereo& delaySend)
{
    const double level = dbToGain(s.number("level", 0.0));
    const double pan = s.number("pan", 0.0);
    // Pan only turns down the far side: 0 leaves both at full level, and 0.5 halves the left while
    // the right stays.
    const double left = level * std::min(1.0, 1.0 - pan), right = level * std::min(1.0, 1.0 + pan);
    const double reverb = s.number("reverb", 0.0), delay = s.number("delay", 0.0);
    const double duck = s.number("duck", 0.0);
    for (std::size_t i = 0; i < track.frames(); ++i) {
        if (track.left[i] == 0.0f && track.right[i] == 0.0f) continue;
        // Duck sets the depth: at 0.6, the full ducking value of 1 leaves a gain of 0.4.
        double g = 1.0 - duck * ducking[i];
        if (gainCurve) g *= dbToGain(gainCurve->at(static_cast<double>(i) / sampleRate, 0.0));
        const double l = track.left[i] * left * g, r = track.right[i] * right * g;
        mix.add(i, l, r);
        // The sends are taken after level, pan, ducking and automation, so echoes and reverb
        // follow the track's fades.
        if (reverb > 0.0) reverbSend.add(i, l * reverb, r * reverb);
        if (delay > 0.0) delaySend.add(i, l * delay, r * delay);
    }
}

// A rendered instrument before it joins the mix.
struct Track {
    Stereo sound;
    std::vector<float> speech;  // a vocoder's spoken words, placed as sung
};

// The mix as it is built: every track into the music or, for the sung
// voices, beside it; then the sends, the room for the voice and the fade.
class TuneRenderer {
public:
    // Fields are initialised in the order they are declared. sidechainHits() reads the notes, so
    // ducking_ must stay declared after notes_. The score and the singer are held by reference and
    // must outlive the renderer.
    TuneRenderer(const Score& score, const std::vector<KaraokeWord>& karaoke, const Singer& singer,
                 bool report)
        : score_(score), singer_(singer), report_(report), notes_(layOutNotes(score, karaoke)),
          curves_(automationCurves(score)),
          ducking_(duckingCurve(sidechainHits(), frames_, score.master.number("duck_release", 0.11)))
    {
    }

    // Works once per object, since the result is moved out at the end.
    RenderedTune render()
    {
        renderTracks();
        addEchoesAndReverb();
        singOverTheMusic();
        fadeOut();
        return std::move(tune_);
    }

private:
    // Null means the parameter is not automated.
    const Curve* curve(const std::string& key) const
    {
        const auto it = curves_.find(key);
        return it == curves_.end() ? nullptr : &it->second;
    }

    // When the instruments that pump the others (the kicks) hit.
    std::vector<double> sidechainHits() const
    {
        std::vector<double> kicks;
        for (const auto& instrument : score_.instruments) {
            // Kicks pump by default and can be switched off with sidechain 0; other types take
            // part only when they set it above 0.
            if (instrument.settings.number("sidechain", instrument.type == "kick" ? 1.0 : 0.0) <= 0.0)
                continue;
            if (notes_.contains(instrument.name))
                for (const auto& n : notes_.at(instrument.name)) kicks.push_back(n.event.start);
        }
        return kicks;
    }

    // A few tracks render at once; they are mixed in score order, so every
    // build sums alike.
    void renderTracks()
    {
        std::vector<const Instrument*> playing;
        for (const auto& instrument : score_.instruments)
            if (notes_.contains(instrument.name)) playing.push_back(&instrument);
        // Limits how many full-length stereo tracks are in memory or being rendered at a time.
        constexpr std::size_t inFlight = 3;
        std::deque<std::future<Track>> pending;
        std::size_t next = 0;
        for (std::size_t i = 0; i < playing.size(); ++i) {
            // Tops the queue up before each wait: the first round starts tracks 0 to 2, and once
            // track 0 is mixed the next round starts track 3.
            for (; next < playing.size() && next < i + inFlight; ++next)
                pending.push_back(std::async(std::launch::async, &TuneRenderer::renderTrack, this,
                                             std::cref(*playing[next])));
            // Waits for the oldest track even if a later one is ready, and rethrows whatever its
            // thread threw.
            Track track = pending.front().get();
            pending.pop_front();
            // Mixing stays on this thread, so the shared mix and send buffers need no lock.
            mixIn(*playing[i], track);
        }
    }

    // Runs on its own thread: reads the score and the laid out notes only.
    Track renderTrack(const Instrument& instrument) const
    {
        const auto& list = notes_.at(instrument.name);
        const VoiceControls controls{curve(instrument.name + ".cutoff"),
                                     curve(instrument.name + ".resonance")};
        Track rendered{Stereo(frames_), {}};
        if (instrument.type == "vocoder")
            singTrack(instrument, list, controls, rendered);
        else
            for (const auto& n : list) renderNote(instrument, n.event, controls, rendered.sound);
        if (const double chorus = instrument.settings.number("chorus", 0.0); chorus > 0.0)
            applyChorus(rendered.sound, chorus);
        return rendered;
    }

    // A synth carrier plays the notes, and the sung words shape it.
    void singTrack(const Instrument& instrument, const std::vector<TimedNote>& list,
                   const VoiceControls& controls, Track& rendered) const
    {
        // The carrier starts a little early for consonants sung ahead of the row.
        constexpr double carrierLead = 0.08;
        Stereo& track = rendered.sound;
        // The copy keeps all settings and changes only the type, so renderNote() plays it as a
        // synth.
        Instrument carrier = instrument;
        carrier.type = "synth";
        for (const auto& n : list) {
            NoteEvent early = n.event;
            early.start -= carrierLead;
            // Lengthened by the same amount as the start moved, so the note still ends on time.
            early.length += carrierLead;
            renderNote(carrier, early, controls, track);
        }
        std::vector<float> mono(frames_);
        for (std::size_t i = 0; i < frames_; ++i) mono[i] = 0.5f * (track.left[i] + track.right[i]);
        // The words are placed from the original notes; only the carrier starts early.
        auto vocoded =
            vocode(mono, sungWords(list, score_, singer_, instrument.settings), instrument.settings);
        // The left channel must copy first, because the next line moves the buffer away.
        track.left = vocoded.voice;
        track.right = std::move(vocoded.voice);
        rendered.speech = std::move(vocoded.speech);
    }

    // Adds each vocoder track to the vocals stem, but takes the mono voice and its speech from the
    // instrument named "voice" alone. The stems get the level setting, without pan, ducking or
    // gain automation.
    void keepVoice(const Instrument& instrument, Track& rendered)
    {
        const Stereo& track = rendered.sound;
        const double level = dbToGain(instrument.settings.number("level", 0.0));
        for (std::size_t i = 0; i < frames_; ++i)
            tune_.vocals.add(i, track.left[i] * level, track.right[i] * level);
        if (instrument.name == "voice") {
            for (std::size_t i = 0; i < frames_; ++i)
                tune_.voice[i] = static_cast<float>(0.5 * (track.left[i] + track.right[i]) * level);
            tune_.voiceSpeech = std::move(rendered.speech);
        }
    }

    void mixIn(const Instrument& instrument, Track& rendered)
    {
        const bool sung = instrument.type == "vocoder";
        if (sung) keepVoice(instrument, rendered);
        // Singing goes to its own buffer so that the music can make room first, but it shares the
        // echo and reverb sends with the other tracks.
        mixTrack(rendered.sound, instrument.settings, curve(instrument.name + ".gain"), ducking_,
                 sung ? singing_ : tune_.mix, reverbSend_, delaySend_);
        // Loudness is measured on the track before mixing, so its level in dB is added afterwards.
        if (report_)
            std::printf("synth: %-8s %6.1f LUFS while playing\n", instrument.name.c_str(),
                        integratedLoudness(rendered.sound) + instrument.settings.number("level", 0.0));
    }

    void addEchoesAndReverb()
    {
        const auto& m = score_.master;
        Stereo echoes(frames_);
        applyPingPongDelay(delaySend_, echoes, m.number("delay_rows", 6.0) * secondsPerRow,
                           m.number("delay_feedback", 0.4), 1.0);
        for (std::size_t i = 0; i < frames_; ++i) {
            tune_.mix.add(i, echoes.left[i], echoes.right[i]);
            // Part of the echoes feeds the reverb, which is why the delay has to run before it.
            reverbSend_.add(i, echoes.left[i] * 0.3, echoes.right[i] * 0.3);
        }
        applyReverb(reverbSend_, tune_.mix, m.number("reverb_size", 0.8), m.number("reverb_damping", 0.4),
                    m.number("reverb_gain", 1.0));
    }

    // The sung voices join the music last, after it has made room for them.
    void singOverTheMusic()
    {
        const auto& m = score_.master;
        // Runs after the effects, so echoes and reverb already in the mix make room as well. The
        // singing is added afterwards and is not affected.
        makeRoomForVoice(tune_.mix, tune_.voice, m.number("voice_room", 0.0),
                         m.number("voice_room_low", 300.0), m.number("voice_room_high", 3400.0));
        for (std::size_t i = 0; i < frames_; ++i) tune_.mix.add(i, singing_.left[i], singing_.right[i]);
    }

    // Fades only the mix; the vocal stems keep their full level. Without a "master.gain"
    // automation nothing changes.
    void fadeOut()
    {
        const auto* fade = curve("master.gain");
        if (!fade) return;
        for (std::size_t i = 0; i < frames_; ++i) {
            const auto g = static_cast<float>(dbToGain(fade->at(static_cast<double>(i) / sampleRate, 0.0)));
            tune_.mix.left[i] *= g;
            tune_.mix.right[i] *= g;
        }
    }

    // All buffers here share this length, which lets the loops index several of them without
    // checking sizes.
    static constexpr auto frames_ = static_cast<std::size_t>(tuneFrames);
    const Score& score_;
    const Singer& singer_;
    const bool report_;
    const std::map<std::string, std::vector<TimedNote>> notes_;
    const std::map<std::string, Curve> curves_;
    const std::vector<float> ducking_;
    RenderedTune tune_{Stereo(frames_), Stereo(frames_), std::vector<float>(frames_),
                       std::vector<float>(frames_)};
    Stereo reverbSend_{frames_}, delaySend_{frames_};
    Stereo singing_{frames_};
};

}  // namespace

RenderedTune renderTune(const Score& score, const std::vector<KaraokeWord>& karaoke, const Singer& singer,
                        bool report)
{
    return TuneRenderer(score, karaoke, singer, report).render();
}

}  // namespace synth
