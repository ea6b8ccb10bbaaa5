#include "bench/HeardTune.h"

#include "facts/Timeline.h"

#include <cstdlib>

namespace {

constexpr int block = musicSampleRate / 100;  // 10 ms
constexpr double tolerance = 2.5;             // the float mixing and its conversions round by a step or so
constexpr int audible = 64;                   // about -54 dBFS
constexpr int startSearch = musicSampleRate;  // a second
constexpr int resumeSearch = 2 * musicSampleRate;
constexpr int resumeStep = musicSampleRate / 1000;

class Matcher {
public:
    Matcher(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& tune,
            int tuneChannels, double level)
        : recording_(recording), tune_(tune), channels_(tuneChannels), level_(level)
    {
    }

    std::int64_t recordFrames() const { return static_cast<std::int64_t>(recording_.size() / 2); }
    std::int64_t tuneFrames() const { return static_cast<std::int64_t>(tune_.size()) / channels_; }

    bool frameMatches(std::int64_t r, std::int64_t t) const
    {
        for (int c = 0; c < 2; ++c) {
            const double heard = recording_[static_cast<std::size_t>(r * 2 + c)];
            const double played = tune_[static_cast<std::size_t>(t * channels_ + (channels_ == 2 ? c : 0))];
            if (std::abs(heard - level_ * played) > tolerance) return false;
        }
        return true;
    }

    // A whole block alike, and not a silent one (silence matches anything silent).
    bool blockMatches(std::int64_t r, std::int64_t t) const
    {
        if (r < 0 || t < 0 || r + block > recordFrames() || t + block > tuneFrames()) return false;
        bool sounding = false;
        for (int i = 0; i < block; ++i) {
            if (!frameMatches(r + i, t + i)) return false;
            sounding = sounding || std::abs(recording_[static_cast<std::size_t>((r + i) * 2)]) > audible;
        }
        return sounding;
    }

    bool audibleAt(std::int64_t r) const
    {
        return std::abs(recording_[static_cast<std::size_t>(r * 2)]) > audible ||
               std::abs(recording_[static_cast<std::size_t>(r * 2 + 1)]) > audible;
    }

private:
    const std::vector<std::int16_t>& recording_;
    const std::vector<std::int16_t>& tune_;
    int channels_;
    double level_;
};

}  // namespace

std::optional<std::int64_t> Hearing::tuneFrameAt(std::int64_t recordFrame) const
{
    for (const HeardSpan& span : spans)
        if (recordFrame >= span.recordFrom && recordFrame < span.recordFrom + span.frames)
            return span.tuneFrom + (recordFrame - span.recordFrom);
    return std::nullopt;
}

Hearing hearTune(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& tune,
                 int tuneChannels, std::int64_t tuneStart, double level)
{
    const Matcher m(recording, tune, tuneChannels, level);
    Hearing hearing;

    // Where the tune begins in the recording: its first sound, found in the
    // tune a little around where it was started. The device may start
    // roughly (a few frames dropped or changed): then a block later.
    std::int64_t r = 0;
    while (r < m.recordFrames() && !m.audibleAt(r)) ++r;
    const auto placeInTune = [&](std::int64_t at, std::int64_t from, std::int64_t to) -> std::int64_t {
        for (std::int64_t t = std::max<std::int64_t>(0, from); t < to; ++t)
            if (m.blockMatches(at, t)) return t;
        return -1;
    };
    std::int64_t t = placeInTune(r, tuneStart - startSearch, tuneStart + startSearch);
    for (int attempt = 1; attempt < 10 && t < 0; ++attempt)
        t = placeInTune(r += block, tuneStart - startSearch, tuneStart + startSearch);
    if (t < 0) return hearing;

    HeardSpan span{r, t, 0};
    for (;;) {
        if (m.blockMatches(r, t)) {
            r += block;
            t += block;
            continue;
        }
        while (r < m.recordFrames() && t < m.tuneFrames() && m.frameMatches(r, t)) ++r, ++t;
        span.frames = r - span.recordFrom;
        hearing.spans.push_back(span);
        // Where the tune is heard again: from the same frame when the
        // stream ran dry, further on when the device itself dropped out.
        std::int64_t resume = r + 1;
        std::int64_t resumeTune = -1;
        for (; resume + block <= m.recordFrames() && resume < r + resumeSearch; resume += resumeStep) {
            if (!m.audibleAt(resume)) continue;
            resumeTune = placeInTune(resume, t - block, t + (resume - r) + block);
            if (resumeTune >= 0) break;
        }
        if (resumeTune < 0) break;  // the end of what was played
        while (resume > r + 1 && resumeTune > 0 && m.frameMatches(resume - 1, resumeTune - 1))
            --resume, --resumeTune;
        hearing.gaps.push_back({r, resume - r, std::max<std::int64_t>(0, resumeTune - t)});
        r = resume;
        t = resumeTune;
        span = HeardSpan{r, t, 0};
    }
    return hearing;
}
