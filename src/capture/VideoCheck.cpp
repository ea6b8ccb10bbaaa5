#include "capture/VideoCheck.h"

#include "capture/ChildProcess.h"

#include <sys/wait.h>

#include <sstream>

namespace {

struct StreamCount {
    int video = 0;
    int audio = 0;
    long videoPackets = 0;
};

// Lines of "codec type,packets", one a stream.
StreamCount countStreams(const std::string& probeOutput)
{
    StreamCount count;
    std::istringstream lines(probeOutput);
    std::string type;
    long packets = 0;
    while (std::getline(lines, type, ',') && lines >> packets) {
        lines.ignore(1);
        if (type == "video") {
            ++count.video;
            count.videoPackets = packets;
        }
        if (type == "audio") ++count.audio;
    }
    return count;
}

}  // namespace

std::optional<std::string> findVideoFault(const std::filesystem::path& video, int frames)
{
    // "file:" keeps ffprobe from reading a protocol into the name.
    ChildProcess probe({"ffprobe", "-v", "error", "-count_packets", "-show_entries",
                        "stream=codec_type,nb_read_packets", "-of", "csv=p=0", "file:" + video.string()},
                       ChildProcess::Pipe::FromOutput);
    const std::optional<std::string> output = probe.readOutput();
    const std::optional<int> waitStatus = output ? probe.wait() : std::nullopt;
    if (!waitStatus) return "interrupted";
    if (!WIFEXITED(*waitStatus) || WEXITSTATUS(*waitStatus) != 0)
        return "the finished video cannot be read (" + probe.describe(*waitStatus) + ")";

    const StreamCount streams = countStreams(*output);
    if (streams.video != 1)
        return "the finished video has " + std::to_string(streams.video) + " video streams, not 1";
    if (streams.audio != 1)
        return "the finished video has " + std::to_string(streams.audio) + " audio streams, not 1";
    if (streams.videoPackets != frames)
        return "the finished video holds " + std::to_string(streams.videoPackets) + " of the " +
               std::to_string(frames) + " frames written";
    return std::nullopt;
}
