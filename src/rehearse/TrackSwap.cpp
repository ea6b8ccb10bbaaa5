/*
 * Lends decoded key arrays to the device's tracks and takes them back at the end. The arrays
 * belong to installed_, so they are freed only once no track points at them.
 */
#include "rehearse/TrackSwap.h"

#include "sync/TrackTable.h"

#include <cstring>

TrackSwap::TrackSwap(device* syncDevice) : device_(syncDevice)
{
    for (std::size_t i = 0; i < device_->track_count; ++i)
        original_.emplace_back(device_->tracks[i]->keys, device_->tracks[i]->key_count);
}

TrackSwap::~TrackSwap()
{
    // Keys go back before the release, or the tracks would point at freed memory.
    for (std::size_t i = 0; i < original_.size(); ++i) {
        device_->tracks[i]->keys = original_[i].first;
        device_->tracks[i]->key_count = original_[i].second;
    }
    releaseTrackArrays(installed_);
}

void TrackSwap::install(const std::string& table)
{
    // Decoded before any track is touched, so a throw here leaves the old keys in place.
    std::vector<track> decoded = read_track_table(reinterpret_cast<const unsigned char*>(table.data()),
                                                  static_cast<uint32_t>(table.size()));
    // Only the tracks that existed when the scene was bound can be in use.
    for (std::size_t i = 0; i < original_.size(); ++i) {
        track* target = device_->tracks[i];
        // Emptied first, so a name without a match stays empty.
        target->keys = nullptr;
        target->key_count = 0;
        for (const track& fresh : decoded) {
            if (std::strcmp(fresh.name, target->name) == 0) {
                target->keys = fresh.keys;
                target->key_count = fresh.key_count;
                break;
            }
        }
    }
    releaseTrackArrays(installed_);
    installed_ = std::move(decoded);
}
