/*
 * Ties a sync device to its installed tracks, from installation to release.
 */
#include "sync/SyncDevice.h"

#include <new>

SyncDevice::SyncDevice(const char* baseName, DecodedTracks& tracks)
    : device_(sync_new_device(baseName)), installed_(tracks.records().size())
{
    if (device_ == nullptr) throw std::bad_alloc();
    if (sync_install_tracks(device_, tracks.records().data(), installed_) != 0) {
        // A constructor that throws gets no destructor call, so the device is freed here.
        sync_free_device(device_, 0);
        throw std::bad_alloc();
    }
}

SyncDevice::~SyncDevice()
{
    sync_free_device(device_, installed_);
}
