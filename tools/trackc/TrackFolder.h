#pragma once

#include <string>
#include <vector>

// A folder of track data as the build compiles it: "table.order" and every
// "*.keys" file beside it.
struct TrackFolder {
    std::string orderFile;
    std::vector<std::string> keyFiles;  // sorted by name, like the build's list
};

// Throws SourceError when the folder cannot be listed.
TrackFolder trackFolderAt(const std::string& directory);

// The binary track table of the folder; throws SourceError at the first bad line.
std::string compileTrackFolder(const TrackFolder& folder);
