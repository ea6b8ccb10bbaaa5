#pragma once

#include <string>
#include <vector>

#include "TrackSource.h"

// The packed little-endian table that the intro decodes at startup.
std::string encodeTrackTable(const std::vector<SourceTrack>& tracks);
