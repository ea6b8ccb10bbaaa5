/*
 * Checks the way from a track name to its keys. Names are escaped and joined to the base name to
 * form a file path; a device returns an installed track when the name matches, and otherwise adds
 * a track and tries to load its file once. The fixture works in an empty temporary directory,
 * installs three records and then swaps in a counting open function, so each test can tell whether
 * a lookup reached the disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TempWorkingDir.h"
#include "device.h"

namespace {

// One key as a track file stores it. It takes 9 bytes there, while the struct is padded to 12, so
// the fields have to be written one at a time.
struct FileKey {
    int32_t row;
    float value;
    int8_t type;
};

// The count is written as given and not taken from the keys, so a test can make the two disagree.
std::string trackFileBytes(int32_t count, const std::vector<FileKey>& keys)
{
    std::string bytes(reinterpret_cast<const char*>(&count), 4);
    for (const FileKey& k : keys) {
        bytes.append(reinterpret_cast<const char*>(&k.row), 4);
        bytes.append(reinterpret_cast<const char*>(&k.value), 4);
        bytes.push_back(static_cast<char>(k.type));
    }
    return bytes;
}

// Counts the device's attempts to open a track file.
int opens = 0;
std::string lastOpened;
FILE* countingOpen(const char* path, const char* mode)
{
    ++opens;
    lastOpened = path;
    return fopen(path, mode);
}

TEST(EscapePathPart, KeepsSafeBytesAndEscapesTheRest)
{
    // Letters, digits, dot, underscore and slash pass; the other bytes here become a dash and two
    // uppercase hex digits. The dash is escaped too, so an escape can't be confused with a name
    // that contains one: a colon gives "-3A", but the literal text "-3A" gives "-2D3A".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"ship:x", "ship-3Ax"},
        {"camera:position:x", "camera-3Aposition-3Ax"},
        {"light.y", "light.y"},
        {"a b", "a-20b"},
        {"x-y", "x-2Dy"},
        {"dir/name_1", "dir/name_1"},
        {"\xE9t\xC3\xA9", "-E9t-C3-A9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(escape_path_part(c.in), c.out) << c.in;
}

TEST(EscapePathPart, StopsAt4095CharactersWithoutSplittingAnEscape)
{
    // 2000 colons would need 6000 characters. 1365 whole escapes of three fill the limit of 4095
    // exactly.
    const std::string escaped = escape_path_part(std::string(2000, ':').c_str());
    EXPECT_EQ(escaped.size(), 4095u);
    for (std::size_t i = 0; i < escaped.size(); i += 3) ASSERT_EQ(escaped.substr(i, 3), "-3A") << "at " << i;

    // Two places left: the escape does not fit and the conversion stops.
    EXPECT_EQ(std::string(escape_path_part((std::string(4093, 'a') + ":b").c_str())), std::string(4093, 'a'));
    EXPECT_EQ(std::string(escape_path_part(std::string(5000, 'a').c_str())).size(), 4095u);
}

TEST(TrackFilePath, JoinsBaseEscapedNameAndSuffix)
{
    EXPECT_STREQ(track_file_path("sync", "ship:x"), "sync_ship-3Ax.track");
    EXPECT_STREQ(track_file_path("sync", "killswitch"), "sync_killswitch.track");
}

TEST(TrackFilePath, CutsTheWholeNameAt4095Characters)
{
    // Inside an escape sequence: "sync_" plus 4090 of the 4095 escaped characters.
    const std::string inEscape = track_file_path("sync", std::string(1400, ':').c_str());
    // After the five characters of "sync_", 4090 remain: 1363 whole escapes take 4089 and the last
    // place gets a lone dash. Unlike the escaping itself, the joined path may be cut in the middle
    // of an escape.
    EXPECT_EQ(inEscape.size(), 4095u);
    EXPECT_EQ(inEscape.substr(0, 8), "sync_-3A");
    EXPECT_EQ(inEscape.substr(4091), "-3A-");

    // Inside the suffix.
    const std::string inSuffix = track_file_path("sync", std::string(4087, 'n').c_str());
    // Base, underscore and name take 5 + 4087 = 4092 characters, so only three of the suffix's six
    // still fit.
    EXPECT_EQ(inSuffix.size(), 4095u);
    EXPECT_EQ(inSuffix.substr(4092), ".tr");

    // A base name alone fills the buffer.
    EXPECT_EQ(std::string(track_file_path(std::string(5000, 'b').c_str(), "x")), std::string(4095, 'b'));
}

TEST(NewDevice, RefusesAbsoluteOrMissingBaseNames)
{
    EXPECT_EQ(sync_new_device("/tmp/sync"), nullptr);
    EXPECT_EQ(sync_new_device(nullptr), nullptr);

    device* d = sync_new_device("my sync");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->base_name, "my-20sync");
    EXPECT_EQ(d->track_count, 0u);
    EXPECT_EQ(d->link, nullptr);
    // The stdio functions are only defaults held in the device, which is what lets the fixture
    // below replace the open function.
    EXPECT_EQ(d->file_open, &fopen);
    EXPECT_EQ(d->file_read, &fread);
    EXPECT_EQ(d->file_close, &fclose);
}

class DeviceLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = sync_new_device("sync");
        ASSERT_NE(d, nullptr);
        // The device hands out these very records and not copies, so they are members of the
        // fixture and live as long as the test.
        ASSERT_EQ(sync_install_tracks(d, records, 3), 0);
        d->file_open = countingOpen;
        // The counter is global and keeps its value between tests, so each test has to start it
        // again from 0.
        opens = 0;
    }

    // Declared first, so it is in place before SetUp runs and is the last of these members to be
    // destroyed. Track paths are relative and resolve inside it.
    TempWorkingDir dir;
    key shipKeys[2] = {{0, 1.0f, linear}, {10, 2.0f, hold}};
    // The last two names differ only in dot and colon, so a lookup has to compare names exactly.
    track records[3] = {{const_cast<char*>("ship:x"), shipKeys, 2},
                        {const_cast<char*>("camera.x"), nullptr, 0},
                        {const_cast<char*>("camera:x"), nullptr, 0}};
    device* d = nullptr;
};

TEST_F(DeviceLookup, InstalledRecordsComeBackAsThemselves)
{
    EXPECT_EQ(d->track_count, 3u);
    EXPECT_EQ(sync_lookup_track(d, "ship:x"), &records[0]);
    EXPECT_EQ(sync_lookup_track(d, "ship:x"), &records[0]);
    EXPECT_EQ(sync_lookup_track(d, "camera:x"), &records[2]);
    EXPECT_EQ(sync_lookup_track(d, "camera.x"), &records[1]);
    // find_track only searches: it answers -1 for an unknown name and, unlike sync_lookup_track,
    // adds nothing, as the unchanged count shows.
    EXPECT_EQ(find_track(d, "ship:y"), -1);
    EXPECT_EQ(d->track_count, 3u);
    EXPECT_EQ(opens, 0);
}

TEST_F(DeviceLookup, UnknownNameAddsOneEmptyTrackAndReadsTheDiskOnce)
{
    track* created = sync_lookup_track(d, "no:such");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(d->track_count, 4u);
    EXPECT_STREQ(created->name, "no:such");
    EXPECT_EQ(created->key_count, 0);
    EXPECT_EQ(sync_get_val(created, 100.0), 0.0);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(lastOpened, "sync_no-3Asuch.track");

    // The empty track stays in the device, so asking again finds it and a missing file costs one
    // open attempt, not one per lookup.
    EXPECT_EQ(sync_lookup_track(d, "no:such"), created);
    EXPECT_EQ(d->track_count, 4u);
    EXPECT_EQ(opens, 1);
    // Growing from three tracks to four must not change where the installed records are found,
    // because callers keep the pointers they were given.
    EXPECT_EQ(sync_lookup_track(d, "ship:x"), &records[0]);
}

TEST_F(DeviceLookup, LoadsATrackFileFromTheWorkingDirectory)
{
    TempWorkingDir::write("sync_extra-3A1.track", trackFileBytes(2, {{0, 0.0f, linear}, {10, 10.0f, hold}}));
    track* loaded = sync_lookup_track(d, "extra:1");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->key_count, 2);
    EXPECT_EQ(loaded->keys[1].row, 10);
    EXPECT_EQ(loaded->keys[1].type, hold);
    EXPECT_EQ(sync_get_val(loaded, 5.0), 5.0);

    // A track name with "/" reads from a subdirectory.
    std::filesystem::create_directory("sync_dir");
    // The slash is not escaped and the base name is joined in front of it, so "dir/x" is read from
    // the directory "sync_dir".
    TempWorkingDir::write("sync_dir/x.track", trackFileBytes(1, {{0, 4.0f, hold}}));
    EXPECT_EQ(sync_get_val(sync_lookup_track(d, "dir/x"), 0.0), 4.0);
}

TEST_F(DeviceLookup, DamagedTrackFilesLeaveTheTrackEmpty)
{
    // A file counts only as a whole: a wrong length, a bad count or one bad key type drops the
    // good keys as well. The last case is well formed but has no keys, and ends in the same empty
    // state.
    const FileKey good{0, 1.0f, linear};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"short count", std::string("\x01\x00", 2)},
        {"fewer keys than counted", trackFileBytes(2, {good})},
        {"key cut short", trackFileBytes(1, {good}).substr(0, 12)},
        {"negative count", trackFileBytes(-1, {good})},
        {"huge count", trackFileBytes(0x7fffffff, {good, good})},
        {"type above 3", trackFileBytes(2, {good, {5, 1.0f, 4}})},
        {"negative type", trackFileBytes(1, {{0, 1.0f, -1}})},
        {"trailing byte", trackFileBytes(1, {good}) + "x"},
        {"zero keys", trackFileBytes(0, {})},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Every case needs a new name, since the device would answer a repeated one from memory
        // without reading the new file.
        const std::string name = "damaged" + std::to_string(i++);
        TempWorkingDir::write("sync_" + name + ".track", c.bytes);
        track* t = sync_lookup_track(d, name.c_str());
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->key_count, 0) << c.what;
        EXPECT_EQ(t->keys, nullptr) << c.what;
        EXPECT_EQ(sync_get_val(t, 0.0), 0.0) << c.what;
    }
    EXPECT_EQ(opens, i);
}

}  // namespace
