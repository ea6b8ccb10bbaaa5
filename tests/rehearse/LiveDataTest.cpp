/*
 * Exercises LiveData against a real temporary folder: the tests save files, call poll and look at
 * the reported changes, the track values and the storyboard. The fixture compiles the folder once
 * and binds a device to the result, and the tests keep track pointers from that device to see
 * whether new keys arrive behind them. Several tests break a file on purpose and expect the last
 * good data to remain until it is mended. In each test, load comes before the first poll.
 */
#include "rehearse/LiveData.h"

#include "TrackFolder.h"
#include "datafile/DataFile.h"
#include "sync/SyncDevice.h"
#include "sync/TrackTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const char* const orderFile = "\"a\"\n\"b\"\n";
// Runs linearly from 0 at row 0 to 100 at row 10, so row 5 reads 50. The tests sample that row to
// tell which keys are in force.
const char* const keysA = "track \"a\"\n0 0 linear\n10 100 hold\n";
const char* const keysB = "track \"b\"\n0 7 hold\n";
const char* const storyboardText = "0-16 | ship | still | intro\n16-48 | ship, kiosk | pan | drop\n";

// A small data folder, a device bound to its tracks as the intro binds the
// compiled-in ones, and the pointers the scene would hold.
class LiveDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "orv-rehearse-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "tracks");
        write("tracks/table.order", orderFile);
        write("tracks/a.keys", keysA);
        write("tracks/b.keys", keysB);
        write("storyboard.txt", storyboardText);

        // The files must be written by now, as the folder is compiled from disk.
        const std::string table = compileTrackFolder(trackFolderAt((dir_ / "tracks").string()));
        records_.emplace(read_track_table(reinterpret_cast<const unsigned char*>(table.data()),
                                          static_cast<uint32_t>(table.size())));
        syncDevice_.emplace("sync", *records_);
        device_ = syncDevice_->get();
        // Looked up once and then kept, so the tests can tell whether the records stay in place
        // when their keys change.
        a_ = sync_lookup_track(device_, "a");
        b_ = sync_lookup_track(device_, "b");
    }

    void TearDown() override { fs::remove_all(dir_); }

    // Each save moves the file's time on, as a later save would.
    void write(const std::string& name, const std::string& text)
    {
        const fs::path path = dir_ / name;
        const bool existed = fs::exists(path);
        // The old time has to be taken before the write replaces it. Two saves in quick succession
        // could otherwise carry the same time and look like no change.
        const auto before = existed ? fs::last_write_time(path) : fs::file_time_type{};
        std::ofstream(path, std::ios::trunc) << text;
        if (existed) fs::last_write_time(path, before + std::chrono::seconds(1));
    }

    fs::path dir_;
    std::optional<DecodedTracks> records_;
    std::optional<SyncDevice> syncDevice_;  // given back before the records it points at
    device* device_ = nullptr;
    track* a_ = nullptr;
    track* b_ = nullptr;
};

TEST_F(LiveDataTest, SavedKeysReachTheTracksTheSceneHolds)
{
    LiveData data(dir_.string(), device_);
    const auto loaded = data.load();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[0].ok && loaded[1].ok) << loaded[0].message << loaded[1].message;
    EXPECT_TRUE(data.poll().empty()) << "nothing was saved";

    write("tracks/a.keys", "track \"a\"\n0 0 linear\n10 300 hold\n");
    const auto changes = data.poll();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, DataChange::Kind::Tracks);
    EXPECT_TRUE(changes[0].ok);
    EXPECT_EQ(changes[0].savedAt,
              std::chrono::file_clock::to_sys(fs::last_write_time(dir_ / "tracks/a.keys")));
    // Halfway from 0 to 300, while the untouched track b holds its 7.
    EXPECT_DOUBLE_EQ(sync_get_val(a_, 5.0), 150.0);
    EXPECT_DOUBLE_EQ(sync_get_val(b_, 5.0), 7.0);
    EXPECT_EQ(sync_lookup_track(device_, "a"), a_) << "the records stay where the scene points";
}

TEST_F(LiveDataTest, ABrokenLineKeepsTheLastGoodKeysUntilItIsMended)
{
    LiveData data(dir_.string(), device_);
    data.load();
    write("tracks/a.keys", "track \"a\"\n0 0 linear\n10 300 hold\n");
    data.poll();

    // The value has two letters O in place of the zeros, so the third line does not parse as a
    // number.
    write("tracks/a.keys", "track \"a\"\n0 0 linear\n10 3OO hold\n");
    const auto broken = data.poll();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_FALSE(broken[0].ok);
    const std::string where = (dir_ / "tracks/a.keys").string() + ":3: ";
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the file and line.
    EXPECT_EQ(broken[0].message.rfind(where, 0), 0u) << broken[0].message;
    EXPECT_EQ(data.fault(), broken[0].message);
    EXPECT_DOUBLE_EQ(sync_get_val(a_, 5.0), 150.0);
    // A broken file is reported once per save, and a poll without a new save stays quiet.
    EXPECT_TRUE(data.poll().empty());
    EXPECT_EQ(data.fault(), broken[0].message) << "the fault shows until the file is mended";

    write("tracks/a.keys", "track \"a\"\n0 0 linear\n10 50 hold\n");
    const auto mended = data.poll();
    ASSERT_EQ(mended.size(), 1u);
    EXPECT_TRUE(mended[0].ok);
    EXPECT_EQ(data.fault(), "");
    // Halfway from 0 to 50, which shows that the mended keys replaced the 300 ones.
    EXPECT_DOUBLE_EQ(sync_get_val(a_, 5.0), 25.0);
}

TEST_F(LiveDataTest, TrackFilesAddedOrRemovedAreNoticed)
{
    LiveData data(dir_.string(), device_);
    data.load();
    fs::remove(dir_ / "tracks/b.keys");
    write("tracks/table.order", "\"a\"\n");
    // Two files changed, yet they arrive as a single change, because the tracks are reported
    // together.
    ASSERT_EQ(data.poll().size(), 1u);
    EXPECT_EQ(b_->key_count, 0) << "a track the table lacks becomes empty";
    EXPECT_DOUBLE_EQ(sync_get_val(b_, 5.0), 0.0);

    // The order file still names only a, so the new file is refused until the list includes it
    // again.
    write("tracks/b.keys", "track \"b\"\n0 9 hold\n");
    const auto unlisted = data.poll();
    ASSERT_EQ(unlisted.size(), 1u);
    EXPECT_NE(unlisted[0].message.find("is not listed in"), std::string::npos) << unlisted[0].message;
    write("tracks/table.order", orderFile);
    ASSERT_EQ(data.poll().size(), 1u);
    EXPECT_DOUBLE_EQ(sync_get_val(b_, 5.0), 9.0);
}

TEST_F(LiveDataTest, TheStoryboardFollowsItsFileAndKeepsItsLastGoodShots)
{
    LiveData data(dir_.string(), device_);
    data.load();
    ASSERT_EQ(data.storyboard().shots().size(), 2u);

    // The added third line ends at row 40, before its start at 48, which makes it invalid.
    write("storyboard.txt", std::string(storyboardText) + "48-40 | ship | back | none\n");
    const auto broken = data.poll();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].kind, DataChange::Kind::Storyboard);
    EXPECT_FALSE(broken[0].ok);
    EXPECT_NE(broken[0].message.find("storyboard.txt:3: "), std::string::npos) << broken[0].message;
    EXPECT_EQ(data.storyboard().shots().size(), 2u);

    write("storyboard.txt", std::string(storyboardText) + "48-80 | kiosk | hold | break\n");
    ASSERT_EQ(data.poll().size(), 1u);
    EXPECT_EQ(data.fault(), "");
    EXPECT_EQ(data.storyboard().shots().size(), 3u);
}

TEST_F(LiveDataTest, AFolderThatDoesNotCompileAtStartLeavesTheDeviceAlone)
{
    write("tracks/a.keys", "track \"a\"\n0 0 sideways\n");
    // Comparing the address shows whether the device still uses the keys it was built with,
    // whatever their values.
    const key* before = a_->keys;
    {
        // The inner scope ends the object's life at a known point, so the effect of its
        // destruction can be checked afterwards.
        LiveData data(dir_.string(), device_);
        const auto loaded = data.load();
        EXPECT_FALSE(loaded[0].ok);
        EXPECT_NE(loaded[0].message.find("unknown interpolation 'sideways'"), std::string::npos);
        EXPECT_EQ(a_->keys, before);
    }
    write("tracks/a.keys", "track \"a\"\n0 1 hold\n");
    {
        LiveData data(dir_.string(), device_);
        data.load();
        EXPECT_NE(a_->keys, before);
    }
    EXPECT_EQ(a_->keys, before) << "the device gets its own keys back";
    // Row 5 reads 50 again, from the keys compiled in SetUp and not from the file as it now
    // stands.
    EXPECT_DOUBLE_EQ(sync_get_val(a_, 5.0), 50.0);
}

// Files that are not data a person saved: each is refused with its name and
// why, at once, while the last good keys and shots play on.
TEST_F(LiveDataTest, SpecialFilesAreRefusedWithoutWaitingOrFillingMemory)
{
    struct Case {
        const char* name;
        std::string file;  // in the data folder
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Opening a pipe for reading normally waits for a writer, and none exists here, so a plain
    // open would hang the test.
    const auto fifo = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
    // This device never reaches an end, so reading until the end of the file would not finish.
    const auto zeros = [](const fs::path& path) { fs::create_symlink("/dev/zero", path); };
    // Begins like a proper track file and is then stretched to one byte over the limit, without
    // writing all that data out.
    const auto huge = [](const fs::path& path) {
        std::ofstream(path) << "track \"a\"\n";
        fs::resize_file(path, maximumDataFileBytes + 1);
    };
    const Case cases[] = {
        {"keys as a pipe", "tracks/a.keys", fifo, "not a regular file"},
        {"keys as a link to /dev/zero", "tracks/a.keys", zeros, "not a regular file"},
        {"keys past the size limit", "tracks/a.keys", huge, "a data file may hold"},
        {"order file as a pipe", "tracks/table.order", fifo, "not a regular file"},
        {"storyboard as a pipe", "storyboard.txt", fifo, "not a regular file"},
        {"storyboard as a link to /dev/zero", "storyboard.txt", zeros, "not a regular file"},
        {"storyboard past the size limit", "storyboard.txt", huge, "a data file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round removes the file it tested, so all three are put back as good files first.
        // The value 300 differs from the device's own 100, so 150 at row 5 proves that the loaded
        // keys are in use.
        write("tracks/a.keys", "track \"a\"\n0 0 linear\n10 300 hold\n");
        write("tracks/table.order", orderFile);
        write("storyboard.txt", storyboardText);
        LiveData data(dir_.string(), device_);
        data.load();

        const fs::path path = dir_ / c.file;
        // Neither mkfifo nor create_symlink replaces an existing file, so the path has to be free.
        fs::remove(path);
        c.make(path);
        const auto changes = data.poll();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_FALSE(changes[0].ok);
        EXPECT_EQ(changes[0].message.rfind(path.string() + ": ", 0), 0u) << changes[0].message;
        EXPECT_NE(changes[0].message.find(c.reason), std::string::npos) << changes[0].message;
        EXPECT_DOUBLE_EQ(sync_get_val(a_, 5.0), 150.0) << "the last good keys play on";
        EXPECT_EQ(data.storyboard().shots().size(), 2u) << "the last good shots stay";
        // Clears the pipe or link so that the next round's write creates a regular file instead of
        // opening the special one. For a link, only the link itself is removed.
        fs::remove(path);
    }
}

}  // namespace
