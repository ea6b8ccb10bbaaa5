// The capture's frames, read back off screen and handed to the encoder, are
// the frame tool's pictures of the same rows, byte for byte.
#include "capture/CapturePipeline.h"
#include "capture/CaptureSpan.h"
#include "facts/Timeline.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

namespace {

constexpr int width = 1920, height = 1080;
constexpr std::size_t frameBytes = std::size_t{width} * height * 4;

std::string readAll(int fd)
{
    std::string all;
    std::vector<char> buffer(1 << 20);
    ssize_t size = 0;
    while ((size = read(fd, buffer.data(), buffer.size())) > 0) all.append(buffer.data(), std::size_t(size));
    return all;
}

// The frame tool settles a row by drawing the row 1/60 s before it; the
// capture draws the frame before. From `frame` on, the first frame where
// the two are the same row, so that both draw the same pair.
int settledAlike(int frame)
{
    while (rowOfFrame(frame) - rows_per_second / 60.0 != rowOfFrame(frame - 1)) ++frame;
    return frame;
}

std::string rowText(int frame)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", rowOfFrame(frame));
    return text;
}

TEST(CaptureFrames, AreTheFrameToolsPicturesByteForByte)
{
    // The crowd under the cycling palette, the sung line's blended text over
    // the big screen, the closing slide.
    const std::vector<int> frames{settledAlike(5143), settledAlike(7072), settledAlike(9225)};

    char directory[] = "/tmp/capture-frames-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    std::string command = std::string(ORV_FRAME_TOOL) + " --out " + directory;
    for (const int frame : frames) command += " --row " + rowText(frame);
    ASSERT_EQ(std::system((command + " >/dev/null").c_str()), 0) << command;

    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    std::future<std::string> received = std::async(std::launch::async, readAll, ends[0]);
    {
        Intro intro(Presentation::Hosted);
        CapturePipeline pipeline(intro, width, height, ends[1]);
        for (const int frame : frames) {
            pipeline.drawUnwritten(rowOfFrame(frame - 1));
            ASSERT_EQ(pipeline.add(rowOfFrame(frame)), CapturePipeline::Result::Queued);
        }
        ASSERT_TRUE(pipeline.finish());
    }
    close(ends[1]);
    const std::string stream = received.get();
    close(ends[0]);
    ASSERT_EQ(stream.size(), frames.size() * frameBytes);
    SetLoadFileDataCallback(nullptr);  // the intro's serves only its compiled-in files

    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string path = std::string(directory) + "/row-" + rowText(frames[i]) + ".png";
        Image picture = LoadImage(path.c_str());
        ASSERT_EQ(picture.format, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8) << path;
        ASSERT_EQ(picture.width * picture.height * 4, static_cast<int>(frameBytes)) << path;
        const auto* expected = static_cast<const unsigned char*>(picture.data);
        const auto* captured = reinterpret_cast<const unsigned char*>(stream.data()) + i * frameBytes;
        std::size_t differing = 0;
        for (std::size_t byte = 0; byte < frameBytes; ++byte) differing += expected[byte] != captured[byte];
        EXPECT_EQ(differing, 0u) << "frame " << frames[i] << " (row " << rowText(frames[i]) << ")";
        UnloadImage(picture);
        std::remove(path.c_str());
    }
    rmdir(directory);
}

}  // namespace
