#include "bench/HeardTune.h"

#include <cstdlib>

namespace {

constexpr int block = 480;       // 10 ms at 48 kHz
constexpr int tolerance = 2;     // the device's float mixing rounds by a step or so
constexpr int audible = 64;      // about -54 dBFS

class Matcher {
public:
    Matcher(const std::vector<std::int16_t>& recording, const std::vector<std::int16_t>& tune, int tuneChannels)
        : recording_(recording), tune_(tune), channels_(tuneChannels)
    {
    }

    std::int64_t recordFrames() const { return static_cast<std::int64_t>(recording_.size() / 2); }
    std::int64_t tuneFrames() const { return static_cast<std::int64_t>(tune_.size()) / channels_; }

    bool frameMatches(std::int64_t r, std::int64_t t) const
    {
        for (int c = 0; c < 2; ++c) {
            const int heard = recording_[static_cast<std::size_t>(r * 2 + c)];
            const int played = tune_[static_cast<std::size_t>(t * channels_ + (channels_ == 2 ? c : 0))];
            if (std::abs(heard - played) > tolerance) return false;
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
                 int tuneChannels, std::int64_t tuneStart)
{
    const Matcher m(recording, tune, tuneChannels);
    Hearing hearing;

    // Where the tune begins in the recording: its first sound, found in the
    // tune a little around where it was started.
    std::int64_t r = 0;
    while (r < m.recordFrames() && !m.audibleAt(r)) ++r;
    std::int64_t t = -1;
    for (std::int64_t candidate = std::max<std::int64_t>(0, tuneStart - 4800);
         candidate < tuneStart + 48000 && t < 0; ++candidate)
        if (m.blockMatches(r, candidate)) t = candidate;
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
        // Silence was put in: the tune goes on from the same frame later.
        std::int64_t resume = r + 1;
        while (resume + block <= m.recordFrames() && !m.blockMatches(resume, t)) ++resume;
        if (resume + block > m.recordFrames()) break;  // the end of what was played
        ++hearing.gaps;
        hearing.gapFrames += resume - r;
        r = resume;
        span = HeardSpan{r, t, 0};
    }
    return hearing;
}
