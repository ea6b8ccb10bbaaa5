// The capture's writer thread: what reaches the pipe, and how it stops.
#include "capture/FrameWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe()
    {
        closeRead();
        if (write >= 0) close(write);
    }
    void closeRead()
    {
        if (read >= 0) close(read);
        read = -1;
    }
};

// Everything written to `fd` until it is closed for writing.
std::string readAll(int fd)
{
    std::string all;
    char buffer[65536];
    ssize_t size = 0;
    while ((size = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(size));
    return all;
}

// A width x height RGBA frame, bottom row first, whose bytes are its
// frame number, row (counted from the bottom) and byte in the row.
std::vector<std::uint8_t> frame(int number, int width, int height)
{
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < height; ++row)
        for (int byte = 0; byte < width * 4; ++byte)
            pixels.push_back(static_cast<std::uint8_t>(number * 100 + row * 10 + byte % 10));
    return pixels;
}

TEST(FrameWriter, WritesEachFrameTopRowFirstInOrder)
{
    // 2000 rows are more than one writev takes, and more than a pipe holds.
    constexpr int width = 3, height = 2000;
    Pipe pipe;
    std::future<std::string> received = std::async(std::launch::async, readAll, pipe.read);
    const std::vector<std::vector<std::uint8_t>> frames{frame(0, width, height), frame(1, width, height)};
    {
        FrameWriter writer(pipe.write, width, height);
        for (const std::vector<std::uint8_t>& pixels : frames) writer.write(pixels.data());
        ASSERT_TRUE(writer.drain());
        EXPECT_EQ(writer.failure(), "");
    }
    close(pipe.write);
    pipe.write = -1;

    std::string expected;
    const std::size_t rowBytes = width * 4;
    for (const std::vector<std::uint8_t>& pixels : frames)
        for (int row = height - 1; row >= 0; --row)
            expected.append(reinterpret_cast<const char*>(pixels.data()) + row * rowBytes, rowBytes);
    EXPECT_TRUE(received.get() == expected) << "the frames arrived changed";
}

TEST(FrameWriter, SaysWhenTheReaderHasGone)
{
    std::signal(SIGPIPE, SIG_IGN);  // as the capture does, for EPIPE instead
    constexpr int width = 64, height = 64;
    Pipe pipe;
    pipe.closeRead();
    const std::vector<std::uint8_t> pixels = frame(0, width, height);
    FrameWriter writer(pipe.write, width, height);
    writer.write(pixels.data());
    EXPECT_FALSE(writer.written(0));
    EXPECT_NE(writer.failure(), "");
}

TEST(FrameWriter, StopsWhileTheReaderTakesNothing)
{
    constexpr int width = 1920, height = 1080;
    Pipe pipe;  // open, never read: the writer blocks once the pipe is full
    const std::vector<std::uint8_t> pixels = frame(0, width, height);
    std::future<void> stopped = std::async(std::launch::async, [&] {
        FrameWriter writer(pipe.write, width, height);
        writer.write(pixels.data());
    });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

}  // namespace
