/*
 * Plays a stretch of the tune while recording the device's output, then matches the recording to
 * the tune's samples to learn what was really heard. Each frame's clock is compared with the tune
 * position found at the same moment, and the gaps that fall within the run are kept.
 */
#include "bench/HeardPlayback.h"

#include "assets/EmbeddedFile.h"
#include "bench/PrivatePulseServer.h"
#include "bench/SinkRecorder.h"

#include <raylib.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr double rate = PrivatePulseServer::sampleRate;
// raylib's mixer plays a centred stereo stream at this level (its pan law).
constexpr double mixerLevel = 0.6875;

}  // namespace

TuneSamples compiledInTune()
{
    Wave wave = LoadWaveFromMemory(".ogg", embedded_music, static_cast<int>(embedded_music_len));
    TuneSamples tune;
    tune.channels = static_cast<int>(wave.channels);
    const auto* data = static_cast<const std::int16_t*>(wave.data);
    // Samples are copied before UnloadWave frees them. A wave that is not 16-bit leaves the list
    // empty.
    if (wave.sampleSize == 16) tune.samples.assign(data, data + std::size_t{wave.frameCount} * wave.channels);
    UnloadWave(wave);
    return tune;
}

double HeardPlayback::gapSeconds() const
{
    std::int64_t frames = 0;
    for (const HeardGap& gap : gaps) frames += gap.frames;
    return static_cast<double>(frames) / rate;
}

double HeardPlayback::waitedSeconds() const
{
    std::int64_t frames = 0;
    // A gap of 4800 frames over which the tune moved on by 1800 counts as 3000 waited; if the tune
    // moved on further than the gap lasted, it counts as 0.
    for (const HeardGap& gap : gaps) frames += std::max<std::int64_t>(0, gap.frames - gap.tuneLost);
    return static_cast<double>(frames) / rate;
}

HeardPlayback playAndHear(const PlaybackSettings& settings, const TuneSamples& tune)
{
    // Recording starts before playback so that the beginning of the sound is captured too.
    SinkRecorder recorder(PrivatePulseServer::monitor);
    HeardPlayback heard;
    heard.frames = playPaced(settings);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the device's last buffers
    recorder.stop();
    heard.hearing = hearTune(recorder.samples(), tune.samples, tune.channels,
                             static_cast<std::int64_t>(settings.fromSeconds * rate), mixerLevel);

    // Turns a frame's time into an index into the recording, which is what the spans and gaps are
    // measured in.
    const auto recordFrameAt = [&](double time) {
        return static_cast<std::int64_t>(std::llround((time - recorder.startTime()) * rate));
    };
    std::int64_t playedFrom = -1;
    for (const PlaybackFrame& frame : heard.frames) {
        if (frame.clock <= settings.fromSeconds) continue;  // held until heard
        ++heard.runningFrames;
        const std::int64_t at = recordFrameAt(frame.time);
        if (playedFrom < 0) playedFrom = at;
        const std::optional<std::int64_t> tuneFrame = heard.hearing.tuneFrameAt(at);
        // A moment inside a gap has no tune position to compare with, so it counts as a running
        // frame but not in the alignment.
        if (!tuneFrame) continue;
        const double error = frame.clock - static_cast<double>(*tuneFrame) / rate;
        ++heard.alignment.compared;
        heard.alignment.outside += std::abs(error) > Alignment::limit;
        // Compared by size but stored with its sign: positive means the clock was ahead of the
        // sound.
        if (std::abs(error) > std::abs(heard.alignment.worst)) heard.alignment.worst = error;
        heard.alignment.mean += error;
    }
    if (heard.alignment.compared > 0) heard.alignment.mean /= heard.alignment.compared;
    // Before the first frame the device was starting; after the last the stream stops.
    if (!heard.frames.empty() && playedFrom >= 0)
        for (const HeardGap& gap : heard.hearing.gaps)
            if (gap.recordFrom >= playedFrom && gap.recordFrom < recordFrameAt(heard.frames.back().time))
                heard.gaps.push_back(gap);
    return heard;
}
