/*
 * Plays the embedded tune on a real audio device in a loop paced like the intro's, keeps one set
 * of clock readings a frame, and reduces such a list to two figures of smoothness. The device
 * opens before the music, and the clock is built on that music, so they are torn down in the
 * reverse order. Both figures take a pointer to member, so the same frames can be judged by the
 * show clock or by the stream's position.
 */
#include "bench/PacedPlayback.h"

#include "assets/EmbeddedFile.h"
#include "driver/AudioDeviceHolder.h"
#include "driver/MusicClock.h"
#include "driver/MusicHolder.h"

#include <chrono>
#include <cmath>
#include <thread>

std::vector<PlaybackFrame> playPaced(const PlaybackSettings& settings)
{
    AudioDeviceHolder device(settings.subBufferFrames);
    MusicHolder music(".ogg", embedded_music, static_cast<int>(embedded_music_len));
    MusicClock clock(music.music());
    clock.start(settings.fromSeconds);

    std::vector<PlaybackFrame> frames;
    // Playing 5 s gives up after 5 + 15 = 20 s; the frames gathered until then are returned
    // without an error.
    const double giveUp = monotonicSeconds() + 5.0 + 3.0 * settings.playSeconds;
    double frameStart = monotonicSeconds();
    while (frameStart < giveUp) {
        PlaybackFrame frame;
        frame.clock = clock.tick();
        frame.time = clock.tickTime();
        frame.reported = clock.reported();
        frames.push_back(frame);
        if (frame.clock >= settings.fromSeconds + settings.playSeconds) break;

        // The deadline moves by a fixed step, not from the time of waking, so one late frame does
        // not delay those after it.
        frameStart += settings.frameSeconds;
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(frameStart))));
        UpdateMusicStream(music.music());
    }
    return frames;
}

double stepDeviation(const std::vector<PlaybackFrame>& frames, double PlaybackFrame::*seconds)
{
    std::vector<double> deviations;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const double step = frames[i].*seconds - frames[i - 1].*seconds;
        // Only while the tune plays: not the held start.
        if (frames[i - 1].*seconds > frames.front().*seconds)
            deviations.push_back(step - (frames[i].time - frames[i - 1].time));
    }
    // Dividing by n - 1 needs two values. Deviations of 1, 2 and 3 ms have the mean 2 and the
    // squared sum 2, which gives 1 ms.
    if (deviations.size() < 2) return 0.0;
    double mean = 0.0;
    for (double d : deviations) mean += d;
    mean /= static_cast<double>(deviations.size());
    double sum = 0.0;
    for (double d : deviations) sum += (d - mean) * (d - mean);
    return std::sqrt(sum / static_cast<double>(deviations.size() - 1));
}

int backwardSteps(const std::vector<PlaybackFrame>& frames, double PlaybackFrame::*seconds)
{
    int count = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) count += frames[i].*seconds < frames[i - 1].*seconds;
    return count;
}
