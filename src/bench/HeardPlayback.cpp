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

}  // namespace

TuneSamples compiledInTune()
{
    Wave wave = LoadWaveFromMemory(".ogg", embedded_music, static_cast<int>(embedded_music_len));
    TuneSamples tune;
    tune.channels = static_cast<int>(wave.channels);
    const auto* data = static_cast<const std::int16_t*>(wave.data);
    if (wave.sampleSize == 16) tune.samples.assign(data, data + std::size_t{wave.frameCount} * wave.channels);
    UnloadWave(wave);
    return tune;
}

double HeardPlayback::gapSeconds() const
{
    return static_cast<double>(hearing.gapFrames) / rate;
}

HeardPlayback playAndHear(const PlaybackSettings& settings, const TuneSamples& tune)
{
    SinkRecorder recorder(PrivatePulseServer::monitor);
    HeardPlayback heard;
    heard.frames = playPaced(settings);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the device's last buffers
    recorder.stop();
    heard.hearing = hearTune(recorder.samples(), tune.samples, tune.channels,
                             static_cast<std::int64_t>(settings.fromSeconds * rate));

    for (const PlaybackFrame& frame : heard.frames) {
        if (frame.clock <= settings.fromSeconds) continue;  // held until heard
        ++heard.runningFrames;
        const auto at = static_cast<std::int64_t>(std::llround((frame.time - recorder.startTime()) * rate));
        const std::optional<std::int64_t> tuneFrame = heard.hearing.tuneFrameAt(at);
        if (!tuneFrame) continue;
        const double error = frame.clock - static_cast<double>(*tuneFrame) / rate;
        ++heard.alignment.compared;
        heard.alignment.outside += std::abs(error) > Alignment::limit;
        if (std::abs(error) > std::abs(heard.alignment.worst)) heard.alignment.worst = error;
    }
    return heard;
}
