/*
 * Finds a directory's order file and its .keys files, and compiles them into the packed track
 * table.
 */
#include "TrackFolder.h"

#include "TableWriter.h"
#include "TrackSource.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

TrackFolder trackFolderAt(const std::string& directory)
{
    namespace fs = std::filesystem;
    TrackFolder folder{(fs::path(directory) / "table.order").string(), {}};
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error))
        if (entry->path().extension() == ".keys") folder.keyFiles.push_back(entry->path().string());
    // An error also ends the loop, so checking here keeps a partial listing from being returned.
    if (error) throw SourceError(directory, 0, "cannot be listed: " + error.message());
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(folder.keyFiles.begin(), folder.keyFiles.end());
    return folder;
}

std::string compileTrackFolder(const TrackFolder& folder)
{
    return encodeTrackTable(readTrackSources(folder.orderFile, folder.keyFiles));
}
