#pragma once

#include "device.h"
#include "sync/TrackTable.h"

#include <cstddef>
#include <vector>

// A sync device with the decoded tracks installed. The device and every track
// pointer it hands out live as long as this holder; the tracks must outlive it.
class SyncDevice {
public:
    // Throws std::bad_alloc when memory runs out.
    SyncDevice(const char* baseName, DecodedTracks& tracks);
    SyncDevice(const SyncDevice&) = delete;
    SyncDevice& operator=(const SyncDevice&) = delete;
    ~SyncDevice();

    device* get() const { return device_; }

private:
    device* device_ = nullptr;
    std::size_t installed_ = 0;
};
