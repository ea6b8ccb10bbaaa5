/*
 * Checks the names and values of instrument and master settings against fixed tables. A check
 * answers with a message for the user, or with an empty string when the setting is fine, so
 * callers test for empty instead of catching. Names are looked up first, by instrument type or for
 * the master, and then both kinds share one value check that depends on the key alone. A new
 * setting has to be entered in the tables here before it is accepted.
 */
#include "KnownSettings.h"

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace synth {
namespace {

using Names = std::set<std::string>;

// Every instrument's place in the mix.
const Names mixing{"level", "pan", "reverb", "delay", "duck", "chorus", "sidechain"};

// Used for two types, so a name added here is accepted by the synth and the vocoder alike.
const Names synthVoice{
    "wave",      "voices", "detune",     "width",    "pw",       "sub",          "octave",        "cutoff",
    "resonance", "filter", "env_amount", "f_attack", "f_decay",  "f_sustain",    "f_release",     "keytrack",
    "attack",    "decay",  "sustain",    "release",  "vibrato",  "vibrato_rate", "vibrato_delay", "glide",
    "legato",    "drive",  "fm_ratio",   "fm_index", "fm_decay", "fm_sustain"};

// Only what the vocoder takes beyond the synth's names.
const Names vocoderVoice{"bands",        "low_band",     "high_band",       "noise",      "voiced_noise",
                         "sibilance",    "sibilance_hz", "vowel_sibilance", "tilt",       "flatten",
                         "vocoder_gain", "word_gap",     "longest_word",    "speech_mix", "carrier_from",
                         "longest_sung", "held_share"};

// Built on the first call and kept, so the references handed out stay valid.
const std::map<std::string, Names>& voiceSettings()
{
    static const std::map<std::string, Names> byType = [] {
        std::map<std::string, Names> types{
            {"synth", synthVoice},
            {"kick", {"start", "end", "pitch_decay", "hold", "decay", "click", "drive"}},
            {"snare", {"decay", "tone", "tone_hz", "cutoff", "resonance"}},
            {"clap", {"decay", "tone", "tone_hz", "cutoff", "resonance"}},
            {"hat", {"decay", "tone", "cutoff", "attack"}},
            {"crash", {"decay", "tone", "cutoff", "attack"}},
            {"tom", {"decay", "bend"}},
            {"perc", {"decay", "bend", "bend_time", "fm_ratio", "fm_index"}},
            {"noise", {"shape", "sweep_from", "sweep_to", "filter", "resonance", "release"}},
            {"vocoder", synthVoice},
        };
        // The vocoder's entry starts as a copy of the synth's set; the additions do not reach the
        // synth.
        types["vocoder"].insert(vocoderVoice.begin(), vocoderVoice.end());
        return types;
    }();
    return byType;
}

const Names masterSettings{
    "loudness",      "true_peak",      "limiter_ceiling", "low_cut",        "low_shelf_hz", "low_shelf_db",
    "high_shelf_hz", "high_shelf_db",  "comp_threshold",  "comp_ratio",     "comp_attack",  "comp_release",
    "delay_rows",    "delay_feedback", "reverb_size",     "reverb_damping", "reverb_gain",  "duck_release",
    "voice_room",    "voice_room_low", "voice_room_high", "voice"};

// Settings that take a word; the list is the words they know, empty for any.
const std::map<std::string, std::vector<std::string>> wordSettings{
    {"wave", {"saw", "supersaw", "square", "pulse", "triangle", "sine", "fm"}},
    {"filter", {"lp", "hp", "bp"}},
    {"shape", {"rise", "fall"}},
    {"voice", {}},
};

// A key listed in wordSettings means the same for whichever instrument uses it; other keys take a
// number.
std::string valueFault(const std::string& key, const std::string& value)
{
    const auto words = wordSettings.find(key);
    if (words != wordSettings.end()) {
        // An empty list accepts whatever is given, so voice can hold free text.
        if (words->second.empty()) return "";
        for (const auto& word : words->second)
            if (word == value) return "";
        // For example, wave=organ gives "unknown wave organ".
        return "unknown " + key + " " + value;
    }
    try {
        std::size_t used = 0;
        std::stod(value, &used);
        // stod stops at the first character it cannot use, so the count has to match the whole
        // value: 12ms reads as 12 with 2 of 4 characters used, and is refused.
        if (used == value.size()) return "";
    } catch (const std::exception&) {
    }
    // Reached by a partly read value as well as by the exceptions stod throws for text without a
    // number or a number out of range.
    return "setting " + key + "=" + value + " is not a number";
}

}  // namespace

// Ask this before checking an instrument's settings, as that check expects a known type.
bool isInstrumentType(const std::string& type)
{
    return voiceSettings().contains(type);
}

std::string instrumentSettingFault(const std::string& type, const std::string& key, const std::string& value)
{
    // The mixing names are tried first and hold for any type. For other keys, at throws
    // std::out_of_range if the type is unknown.
    if (!mixing.contains(key) && !voiceSettings().at(type).contains(key))
        return "unknown setting " + key + " for an instrument of type " + type;
    return valueFault(key, value);
}

std::string masterSettingFault(const std::string& key, const std::string& value)
{
    // The mixing names are not looked up here, so pan, for one, is refused as a master setting.
    if (!masterSettings.contains(key)) return "unknown master setting " + key;
    return valueFault(key, value);
}

}  // namespace synth
