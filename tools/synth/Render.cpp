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
            const double origin = placement.row + repeat * pattern.length;
            const double transpose =
                placement.transpose.empty()
                    ? 0.0
                    : placement.transpose[static_cast<std::size_t>(repeat) % placement.transpose.size()];
            for (const auto& [instrument, list] : pattern.notes) {
                for (const auto& [note, word] : placeNotes(list, origin, origin + pattern.length, karaoke)) {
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
        std::stable_sort(list.begin(), list.end(), [](const TimedNote& a, const TimedNote& b) {
            return a.event.start < b.event.start;
        });
        const auto* instrument = score.instrument(name);
        const bool legato = instrument->settings.number("legato", 0.0) > 0.0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].event.index = static_cast<int>(i);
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
        const auto length = static_cast<std::size_t>(release * 4.0 * sampleRate);
        for (std::size_t i = first; i < std::min(frames, first + length); ++i) {
            const double t = static_cast<double>(i - first) / sampleRate;
            const double shape = std::min(1.0, t / 0.003) * std::exp(-t / release);
            curve[i] = std::max(curve[i], static_cast<float>(shape));
        }
    }
    return curve;
}

std::string spokenForm(std::string_view word, const Score& score)
{
    std::string plain;
    for (char c : word)
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') plain += c;
    const auto it = score.pronunciations.find(plain);
    return it == score.pronunciations.end() ? plain : it->second;
}

// The words of one vocoder instrument, placed on its notes.
std::vector<SungWord> sungWords(const std::vector<TimedNote>& notes, const Score& score,
                                const Speaker& speaker, const Settings& settings)
{
    const double gap = settings.number("word_gap", 0.03);
    const double longest = settings.number("longest_word", 1.2);
    const int speed = static_cast<int>(settings.number("speed", 175));
    std::vector<SungWord> words;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> spoken;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const auto& note = notes[i];
        if (note.word.empty()) continue;
        double length = note.event.length;
        if (i + 1 < notes.size()) length = std::min(length, notes[i + 1].event.start - note.event.start);
        length = std::min(longest, length - gap);
        const std::string text = spokenForm(note.word, score);
        auto& speech = spoken[text];
        if (!speech) speech = std::make_shared<const std::vector<float>>(speaker.speak(text, speed));
        words.push_back({note.event.start, length, speech});
    }
    return words;
}

void mixTrack(const Stereo& track, const Settings& s, const Curve* gainCurve,
              const std::vector<float>& ducking, Stereo& mix, Stereo& reverbSend, Stereo& delaySend)
{
    const double level = dbToGain(s.number("level", 0.0));
    const double pan = s.number("pan", 0.0);
    const double left = level * std::min(1.0, 1.0 - pan), right = level * std::min(1.0, 1.0 + pan);
    const double reverb = s.number("reverb", 0.0), delay = s.number("delay", 0.0);
    const double duck = s.number("duck", 0.0);
    for (std::size_t i = 0; i < track.frames(); ++i) {
        if (track.left[i] == 0.0f && track.right[i] == 0.0f) continue;
        double g = 1.0 - duck * ducking[i];
        if (gainCurve) g *= dbToGain(gainCurve->at(static_cast<double>(i) / sampleRate, 0.0));
        const double l = track.left[i] * left * g, r = track.right[i] * right * g;
        mix.add(i, l, r);
        if (reverb > 0.0) reverbSend.add(i, l * reverb, r * reverb);
        if (delay > 0.0) delaySend.add(i, l * delay, r * delay);
    }
}

}  // namespace

RenderedTune renderTune(const Score& score, const std::vector<KaraokeWord>& karaoke, const Speaker& speaker,
                        bool report)
{
    const auto frames = static_cast<std::size_t>(tuneFrames);
    RenderedTune tune{Stereo(frames), Stereo(frames), std::vector<float>(frames), std::vector<float>(frames)};
    Stereo reverbSend(frames), delaySend(frames);
    // The sung voices join the music last, after it has made room for them.
    Stereo singing(frames);
    const auto notes = layOutNotes(score, karaoke);
    const auto curves = automationCurves(score);
    auto curve = [&](const std::string& key) -> const Curve* {
        const auto it = curves.find(key);
        return it == curves.end() ? nullptr : &it->second;
    };

    std::vector<double> kicks;
    for (const auto& instrument : score.instruments) {
        if (instrument.settings.number("sidechain", instrument.type == "kick" ? 1.0 : 0.0) <= 0.0) continue;
        if (notes.contains(instrument.name))
            for (const auto& n : notes.at(instrument.name)) kicks.push_back(n.event.start);
    }
    const auto ducking = duckingCurve(kicks, frames, score.master.number("duck_release", 0.11));

    constexpr double carrierLead = 0.08;
    struct Track {
        Stereo sound;
        std::vector<float> speech;  // a vocoder's spoken words, placed as sung
    };
    auto renderTrack = [&](const Instrument& instrument) {
        const auto& list = notes.at(instrument.name);
        const VoiceControls controls{curve(instrument.name + ".cutoff"),
                                     curve(instrument.name + ".resonance")};
        Track rendered{Stereo(frames), {}};
        Stereo& track = rendered.sound;
        if (instrument.type == "vocoder") {
            Instrument carrier = instrument;
            carrier.type = "synth";
            // The carrier starts a little early for consonants sung ahead of the row.
            for (const auto& n : list) {
                NoteEvent early = n.event;
                early.start -= carrierLead;
                early.length += carrierLead;
                renderNote(carrier, early, controls, track);
            }
            std::vector<float> mono(frames);
            for (std::size_t i = 0; i < frames; ++i) mono[i] = 0.5f * (track.left[i] + track.right[i]);
            auto vocoded =
                vocode(mono, sungWords(list, score, speaker, instrument.settings), instrument.settings);
            track.left = vocoded.voice;
            track.right = std::move(vocoded.voice);
            rendered.speech = std::move(vocoded.speech);
        } else {
            for (const auto& n : list) renderNote(instrument, n.event, controls, track);
        }
        if (const double chorus = instrument.settings.number("chorus", 0.0); chorus > 0.0)
            applyChorus(track, chorus);
        return rendered;
    };
    auto mixIn = [&](const Instrument& instrument, Track& rendered) {
        const Stereo& track = rendered.sound;
        if (instrument.type == "vocoder") {
            const double level = dbToGain(instrument.settings.number("level", 0.0));
            for (std::size_t i = 0; i < frames; ++i)
                tune.vocals.add(i, track.left[i] * level, track.right[i] * level);
            if (instrument.name == "voice") {
                for (std::size_t i = 0; i < frames; ++i)
                    tune.voice[i] = static_cast<float>(0.5 * (track.left[i] + track.right[i]) * level);
                tune.voiceSpeech = std::move(rendered.speech);
            }
        }
        mixTrack(track, instrument.settings, curve(instrument.name + ".gain"), ducking,
                 instrument.type == "vocoder" ? singing : tune.mix, reverbSend, delaySend);
        if (report)
            std::printf("synth: %-8s %6.1f LUFS while playing\n", instrument.name.c_str(),
                        integratedLoudness(track) + instrument.settings.number("level", 0.0));
    };

    // A few tracks render at once; they are mixed in score order, so every
    // build sums alike.
    std::vector<const Instrument*> playing;
    for (const auto& instrument : score.instruments)
        if (notes.contains(instrument.name)) playing.push_back(&instrument);
    constexpr std::size_t inFlight = 3;
    std::deque<std::future<Track>> pending;
    std::size_t next = 0;
    for (std::size_t i = 0; i < playing.size(); ++i) {
        for (; next < playing.size() && next < i + inFlight; ++next)
            pending.push_back(std::async(std::launch::async, renderTrack, std::cref(*playing[next])));
        Track track = pending.front().get();
        pending.pop_front();
        mixIn(*playing[i], track);
    }

    const auto& m = score.master;
    Stereo echoes(frames);
    applyPingPongDelay(delaySend, echoes, m.number("delay_rows", 6.0) * secondsPerRow,
                       m.number("delay_feedback", 0.4), 1.0);
    for (std::size_t i = 0; i < frames; ++i) {
        tune.mix.add(i, echoes.left[i], echoes.right[i]);
        reverbSend.add(i, echoes.left[i] * 0.3, echoes.right[i] * 0.3);
    }
    applyReverb(reverbSend, tune.mix, m.number("reverb_size", 0.8), m.number("reverb_damping", 0.4),
                m.number("reverb_gain", 1.0));
    makeRoomForVoice(tune.mix, tune.voice, m.number("voice_room", 0.0), m.number("voice_room_low", 300.0),
                     m.number("voice_room_high", 3400.0));
    for (std::size_t i = 0; i < frames; ++i) tune.mix.add(i, singing.left[i], singing.right[i]);

    if (const auto* fade = curve("master.gain")) {
        for (std::size_t i = 0; i < frames; ++i) {
            const auto g = static_cast<float>(dbToGain(fade->at(static_cast<double>(i) / sampleRate, 0.0)));
            tune.mix.left[i] *= g;
            tune.mix.right[i] *= g;
        }
    }
    return tune;
}

}  // namespace synth
