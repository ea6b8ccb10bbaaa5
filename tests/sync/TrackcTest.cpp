/*
 * Runs the track compiler as a child process on small text inputs and checks its exit status, its
 * messages and its output file. The fixture provides the working directory; compile() writes both
 * inputs there, starts the program with relative names and collects what it prints. A good input
 * must give exactly the bytes that TableBytes builds, while each bad one must give status 1, a
 * message with file and line, and no out.bin.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "TableBytes.h"
#include "TempWorkingDir.h"

namespace {

// The exit code, or -1 if the program did not exit by itself, with stdout and stderr merged in
// output.
struct CompilerRun {
    int status;
    std::string output;
};

// Runs the track compiler on an order file and one data file in the
// current directory.
CompilerRun compile(const std::string& order, const std::string& keys)
{
    TempWorkingDir::write("table.order", order);
    TempWorkingDir::write("bad.keys", keys);
    // The bad-line cases share one directory, so a leftover out.bin would look like output of this
    // run.
    std::remove("out.bin");
    const std::string command = std::string(TRACKC) + " table.order out.bin bad.keys 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    // Reads to end of file before pclose, so the child cannot block on a full pipe.
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    // pclose waits for the child and returns a wait status, which still has to be decoded.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A file that cannot be opened reads as an empty string.
std::string fileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Trackc : public ::testing::Test {
protected:
    TempWorkingDir dir;
};

TEST_F(Trackc, CompilesTracksInTheListedOrder)
{
    // The longest name accepted: with its zero byte it takes 255, the most a one-byte length can
    // hold.
    const std::string name254(254, 'n');
    // The key file defines the tracks in another order than the order file lists them, and the
    // long-named one has no keys.
    const CompilerRun run = compile("# order\n\"b\"\n\"" + name254 + "\"\n\"a # not a comment\"\n",
                                    "track \"a # not a comment\"   # notes\n"
                                    "  -5  1.5  smoothstep\n"
                                    "\n"
                                    "   3  -2   quadratic  # a note\n"
                                    "track \"b\"\n"
                                    "  0  0.494885  hold\n"
                                    "track \"" +
                                        name254 + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;

    TableBytes expected(3);
    expected.add("b", {{0, 0.494885f, hold}})
        .add(name254, {})
        .add("a # not a comment", {{-5, 1.5f, smoothstep}, {3, -2.0f, quadratic}});
    EXPECT_EQ(fileBytes("out.bin"), expected.bytes);
}

TEST_F(Trackc, StopsOnABadLineWithItsPlaceAndReason)
{
    const std::string manyTracks = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s += "\"t" + std::to_string(i) + "\"\n";
        return s;
    }();
    // Defines every listed track, leaving their number as the only mistake.
    const std::string manyTrackKeys = [] {
        std::string s;
        for (int i = 0; i < 256; ++i) s += "track \"t" + std::to_string(i) + "\"\n";
        return s;
    }();
    const std::string manyKeys = [] {
        std::string s = "track \"x\"\n";
        for (int i = 0; i <= 65535; ++i) s += std::to_string(i) + " 0 hold\n";
        return s;
    }();

    // Blank and comment lines count towards the expected line numbers.
    const struct {
        const char* what;
        std::string order, keys, message;
    } cases[] = {
        {"unknown type", "\"x\"\n", "track \"x\"\n0 1 linear\n8 2 cubic\n",
         "bad.keys:3: unknown interpolation 'cubic'"},
        {"falling row", "\"x\"\n", "track \"x\"\n8 1 hold\n4 2 hold\n",
         "bad.keys:3: row 4 does not follow row 8"},
        {"repeated row", "\"x\"\n", "track \"x\"\n8 1 hold\n8 2 hold\n",
         "bad.keys:3: row 8 does not follow row 8"},
        {"row not whole", "\"x\"\n", "track \"x\"\n1.5 1 hold\n", "bad.keys:2: row '1.5'"},
        {"row too big", "\"x\"\n", "track \"x\"\n2147483648 1 hold\n", "bad.keys:2: row '2147483648'"},
        {"bad value", "\"x\"\n", "track \"x\"\n1 one hold\n", "bad.keys:2: value 'one'"},
        {"missing word", "\"x\"\n", "track \"x\"\n\n1 hold\n",
         "bad.keys:3: expected 'row value interpolation'"},
        {"key before track", "\"x\"\n", "# notes\n0 1 hold\n", "bad.keys:2: key before the first"},
        {"defined twice", "\"x\"\n", "track \"x\"\ntrack \"x\"\n",
         "bad.keys:2: track \"x\" is already defined at bad.keys:1"},
        {"name too long", "\"x\"\n", "track \"" + std::string(255, 'n') + "\"\n",
         "bad.keys:1: track name is 255 bytes"},
        {"unquoted name", "\"x\"\n", "track x\n", "bad.keys:1: expected a track name in double quotes"},
        {"unclosed name", "\"x\"\n", "track \"x\n", "bad.keys:1: track name has no closing quote"},
        {"not listed", "\"x\"\n", "track \"x\"\ntrack \"y\"\n", "bad.keys:2: track \"y\" is not listed"},
        {"listed, not defined", "\"x\"\n\"y\"\n", "track \"x\"\n",
         "table.order:2: track \"y\" is not defined"},
        {"listed twice", "\"x\"\n\n\"x\"\n", "track \"x\"\n",
         "table.order:3: track \"x\" is already listed on line 1"},
        {"too many tracks", manyTracks, manyTrackKeys, "table.order:256: more than 255 tracks"},
        {"too many keys", "\"x\"\n", manyKeys, "bad.keys:65537: track \"x\" has more than 65535 keys"},
    };
    for (const auto& c : cases) {
        const CompilerRun run = compile(c.order, c.keys);
        // Status 1 also tells a refusal from a crash (-1) or a program the shell could not find
        // (127).
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": got " << run.output;
        EXPECT_FALSE(std::filesystem::exists("out.bin")) << c.what;
    }
}

}  // namespace
