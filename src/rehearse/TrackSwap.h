#pragma once

#include "device.h"
#include "track.h"

#include <string>
#include <utility>
#include <vector>

// Puts the keys of a newly compiled track table into the device's own track
// records, so every track pointer the scene took at startup sees them at its
// next evaluation. The records never move; only their key arrays change.
class TrackSwap {
public:
    explicit TrackSwap(device* syncDevice);
    // Gives the device back the keys it had, then frees the tables decoded here.
    ~TrackSwap();
    TrackSwap(const TrackSwap&) = delete;
    TrackSwap& operator=(const TrackSwap&) = delete;

    // Decodes `table` (the compiled bytes) and points each of the device's
    // tracks at the keys of the same name in it; a track the table lacks
    // becomes empty, as it would for an intro built from that table.
    void install(const std::string& table);

private:
    device* device_;
    std::vector<std::pair<key*, int>> original_;  // per device track
    std::vector<track> installed_;
};
