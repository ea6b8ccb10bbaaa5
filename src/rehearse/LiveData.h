#pragma once

#include "offscreen/Storyboard.h"
#include "rehearse/FileStamps.h"
#include "rehearse/TrackSwap.h"

#include <chrono>
#include <string>
#include <vector>

// What one look at the data folder brought.
struct DataChange {
    enum class Kind { Tracks, Storyboard } kind;
    bool ok = false;
    std::string message;  // "file:line: reason" when not ok
    std::chrono::system_clock::time_point savedAt;
};

// The tracks and storyboard of a data folder (DIR/tracks/, DIR/storyboard.txt),
// compiled as the build compiles them and followed as they are saved. A
// folder with a fault changes nothing: the last good tracks and storyboard
// stay in use until the fault is mended.
class LiveData {
public:
    LiveData(const std::string& dataDir, device* syncDevice);

    // The first load of both. Until the tracks compile, the device keeps the
    // tracks it has (the compiled-in ones).
    std::vector<DataChange> load();

    // Reloads whatever was saved since the last look.
    std::vector<DataChange> poll();

    const Storyboard& storyboard() const { return storyboard_; }
    // The fault that keeps a saved file out, or empty.
    std::string fault() const { return !tracksFault_.empty() ? tracksFault_ : storyboardFault_; }
    const std::string& tracksDir() const { return tracksDir_; }
    int trackCount() const { return trackCount_; }

private:
    std::vector<std::string> trackFiles() const;
    DataChange reloadTracks(std::chrono::system_clock::time_point savedAt);
    DataChange reloadStoryboard(std::chrono::system_clock::time_point savedAt);

    std::string tracksDir_;
    std::string storyboardFile_;
    TrackSwap swap_;
    Storyboard storyboard_;
    std::string tracksFault_;
    std::string storyboardFault_;
    int trackCount_ = 0;
    std::vector<FileStamp> trackStamps_;
    std::vector<FileStamp> storyboardStamps_;
};
