/*
 * Turns the data folder into keys on the device and a storyboard in memory. load() stamps the
 * files and reads both; poll() stamps them again and reloads the half whose stamps differ. Both
 * reloads catch their errors and hand them back as a DataChange, so a bad save never throws into
 * the frame loop.
 */
#include "rehearse/LiveData.h"

#include "TrackFolder.h"
#include "TrackSource.h"

#include <filesystem>

LiveData::LiveData(const std::string& dataDir, device* syncDevice)
    : tracksDir_((std::filesystem::path(dataDir) / "tracks").string()),
      storyboardFile_((std::filesystem::path(dataDir) / "storyboard.txt").string()), swap_(syncDevice)
{
}

std::vector<DataChange> LiveData::load()
{
    // Stamps come before the reading: a file saved while it is being compiled then differs at the
    // next poll and is read again.
    const auto now = std::chrono::system_clock::now();
    trackStamps_ = stampFiles(trackFiles());
    storyboardStamps_ = stampFiles({storyboardFile_});
    return {reloadTracks(now), reloadStoryboard(now)};
}

std::vector<std::string> LiveData::trackFiles() const
{
    try {
        TrackFolder folder = trackFolderAt(tracksDir_);
        // The order file is followed too, since changing it alone changes the compiled table.
        folder.keyFiles.push_back(folder.orderFile);
        return folder.keyFiles;
    } catch (const SourceError&) {
        return {};  // the compile that follows says why
    }
}

std::vector<DataChange> LiveData::poll()
{
    std::vector<DataChange> changes;
    std::vector<FileStamp> tracks = stampFiles(trackFiles());
    if (tracks != trackStamps_) {
        const auto savedAt = lastSaved(trackStamps_, tracks);
        // Stored before the reload and kept even if it fails, so a faulty save is reported once,
        // not at every poll.
        trackStamps_ = std::move(tracks);
        changes.push_back(reloadTracks(savedAt));
    }
    std::vector<FileStamp> storyboard = stampFiles({storyboardFile_});
    if (storyboard != storyboardStamps_) {
        const auto savedAt = lastSaved(storyboardStamps_, storyboard);
        storyboardStamps_ = std::move(storyboard);
        changes.push_back(reloadStoryboard(savedAt));
    }
    return changes;
}

DataChange LiveData::reloadTracks(std::chrono::system_clock::time_point savedAt)
{
    DataChange change{DataChange::Kind::Tracks, false, {}, savedAt};
    try {
        const std::string table = compileTrackFolder(trackFolderAt(tracksDir_));
        swap_.install(table);
        // Through unsigned char, so a count of 200 does not become -56 where char is signed.
        trackCount_ = static_cast<unsigned char>(table.at(0));  // the table begins with its track count
        change.ok = true;
    } catch (const std::exception& error) {
        change.message = error.what();
    }
    // Empty after a success, which clears the earlier fault.
    tracksFault_ = change.message;
    return change;
}

DataChange LiveData::reloadStoryboard(std::chrono::system_clock::time_point savedAt)
{
    DataChange change{DataChange::Kind::Storyboard, false, {}, savedAt};
    try {
        // A throw from read() skips the assignment, so the last good storyboard stays.
        storyboard_ = Storyboard::read(storyboardFile_);
        change.ok = true;
    } catch (const std::exception& error) {
        change.message = error.what();
    }
    storyboardFault_ = change.message;
    return change;
}
