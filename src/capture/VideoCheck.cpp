/*
 * Judges a finished video from ffprobe's text listing. findVideoFault() first settles whether the
 * run itself succeeded, then has readProbe() gather packet counts and time ranges for each stream,
 * and returns the first fault it meets. Stream counts are checked before first() is used, which
 * needs a stream of that type. For WebM, webmHasIndex() then walks the file's own elements,
 * reading IDs and sizes through readVarInt().
 */
#include "capture/VideoCheck.h"

#include "capture/CaptureSpan.h"
#include "capture/ChildMessages.h"
#include "capture/ChildProcess.h"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// What the packets of one stream add up to. The infinite bounds let the first packet set both
// ends, and a stream without packets fails the length check.
struct Stream {
    std::string type;
    long packets = 0;
    double start = INFINITY;
    double end = -INFINITY;
};

struct Probe {
    std::string format;
    std::map<int, Stream> streams;  // by index

    int count(const std::string& type) const
    {
        return static_cast<int>(std::count_if(streams.begin(), streams.end(),
                                              [&](const auto& entry) { return entry.second.type == type; }));
    }
    // Such a stream must exist, since the found iterator is dereferenced as it is.
    const Stream& first(const std::string& type) const
    {
        return std::find_if(streams.begin(), streams.end(),
                            [&](const auto& entry) { return entry.second.type == type; })
            ->second;
    }
};

// Empty fields inside a line are kept, one at its end is not: "a||b" gives three parts, "a|" gives
// one.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    std::string part;
    while (std::getline(in, part, '|')) parts.push_back(part);
    return parts;
}

// "N/A" and the like read as 0.
double seconds(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// Lines "format|NAME", "stream|INDEX|TYPE" and "packet|INDEX|PTS|DURATION",
// a packet's perhaps followed by side data.
Probe readProbe(const std::string& output)
{
    Probe probe;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> parts = fields(line);
        if (parts.size() == 2 && parts[0] == "format") probe.format = parts[1];
        if (parts.size() == 3 && parts[0] == "stream")
            probe.streams[std::atoi(parts[1].c_str())].type = parts[2];
        if (parts.size() >= 4 && parts[0] == "packet") {
            // Packets may be listed before their stream, so the entry is made here and its type
            // filled in when the stream line comes.
            Stream& stream = probe.streams[std::atoi(parts[1].c_str())];
            const double pts = seconds(parts[2]);
            ++stream.packets;
            stream.start = std::min(stream.start, pts);
            // A maximum, because packets come in decoding order, where timestamps can step back.
            stream.end = std::max(stream.end, pts + seconds(parts[3]));
        }
    }
    return probe;
}

std::string millisecondsText(double seconds)
{
    return std::to_string(std::lround(seconds * 1000.0)) + " ms";
}

// An EBML number: `keepMarker` for element IDs, which keep their length bit.
std::optional<std::uint64_t> readVarInt(std::istream& in, bool keepMarker, bool* unknown = nullptr)
{
    const int first = in.get();
    // End of file is negative, and a zero byte holds no length marker within eight bits.
    if (first <= 0) return std::nullopt;
    // Leading zero bits give the length: 0x40 0x02 is a two-byte size of 2, and 0x1A starts a
    // four-byte ID.
    int length = 1;
    while (length <= 8 && !(first & (0x80 >> (length - 1)))) ++length;
    if (length > 8) return std::nullopt;
    std::uint64_t value =
        keepMarker ? static_cast<std::uint64_t>(first) : static_cast<std::uint64_t>(first & (0xff >> length));
    // A size with all value bits set means unknown, such as 0xFF alone or 0x01 followed by seven
    // 0xFF bytes.
    bool allOnes = value == (0xffu >> length);
    for (int i = 1; i < length; ++i) {
        const int next = in.get();
        if (next < 0) return std::nullopt;
        value = (value << 8) | static_cast<std::uint64_t>(next);
        allOnes = allOnes && next == 0xff;
    }
    if (unknown) *unknown = !keepMarker && allOnes;
    return value;
}

}  // namespace

// Skips the EBML header, enters the segment and hops from the end of one child to the next until
// it meets Cues.
bool webmHasIndex(const std::filesystem::path& video)
{
    constexpr std::uint64_t ebmlHeader = 0x1A45DFA3, segment = 0x18538067, cues = 0x1C53BB6B;
    std::ifstream in(video, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    // The header, then the segment, whose top-level parts are walked by their sizes.
    bool unknownSize = false;
    const auto headerId = readVarInt(in, true);
    const auto headerSize = readVarInt(in, false);
    if (headerId != ebmlHeader || !headerSize) return false;
    in.seekg(static_cast<std::streamoff>(*headerSize), std::ios::cur);
    // The segment's size only has to be readable; its value is not used, so an unknown one passes.
    if (readVarInt(in, true) != segment || !readVarInt(in, false)) return false;
    while (in) {
        const auto id = readVarInt(in, true);
        const auto size = readVarInt(in, false, &unknownSize);
        if (!id || !size || unknownSize) return false;
        if (*id == cues) return true;
        const std::uint64_t next = static_cast<std::uint64_t>(in.tellg()) + *size;
        // A seek beyond the end can succeed, so truncation is found by arithmetic: 50 bytes of
        // content starting at 100 end at 150, too far for a 120-byte file.
        if (next > fileSize) return false;
        in.seekg(static_cast<std::streamoff>(next));
    }
    return false;
}

std::optional<std::string> findVideoFault(const std::filesystem::path& video, int frames)
{
    // "file:" keeps ffprobe from reading a protocol into the name. Every
    // packet is listed, none decoded.
    ChildMessages messages;
    ChildProcess probe(
        {"ffprobe", "-v", "error", "-show_entries",
         "format=format_name:stream=index,codec_type:packet=stream_index,pts_time,duration_time", "-of",
         "compact=nk=1", "file:" + video.string()},
        ChildProcess::Pipe::FromOutput, messages.descriptor());
    // Read before waiting, because a child that has filled the pipe cannot exit until someone
    // empties it.
    const std::optional<std::string> output = probe.readOutput();
    const std::optional<int> waitStatus = output ? probe.wait() : std::nullopt;
    if (!waitStatus) return "interrupted";
    const std::string errors = messages.take();
    if (!WIFEXITED(*waitStatus) || WEXITSTATUS(*waitStatus) != 0)
        return "the finished video cannot be read (" + probe.describe(*waitStatus) + ")" +
               (errors.empty() ? "" : ": " + errors);
    if (!errors.empty()) return "the finished video reads with errors: " + errors;

    const Probe found = readProbe(*output);
    for (const char* type : {"video", "audio"})
        if (found.count(type) != 1)
            return "the finished video has " + std::to_string(found.count(type)) + " " + type +
                   " streams, not 1";
    const Stream& picture = found.first("video");
    const Stream& sound = found.first("audio");
    // Each video packet is taken as one frame, which is why nothing needs decoding.
    if (picture.packets != frames)
        return "the finished video holds " + std::to_string(picture.packets) + " of the " +
               std::to_string(frames) + " frames written";
    // Both streams last as long as the frames, to within a millisecond's
    // rounding of the timestamps and the codecs' own padding.
    const double length = secondsOfFrame(frames);
    // For a length of 10 s, an end at 9.995 s passes and one at 9.985 s does not. A stream that
    // runs longer passes too.
    for (const Stream* stream : {&picture, &sound})
        if (stream->end < length - 0.010)
            return "the finished video's " + stream->type + " ends at " + millisecondsText(stream->end) +
                   " of " + millisecondsText(length);
    // ffprobe gives one joint name, "matroska,webm", for both containers, hence the search within
    // it.
    if (found.format.find("webm") != std::string::npos && !webmHasIndex(video))
        return "the finished video has no index to seek with";
    return std::nullopt;
}
