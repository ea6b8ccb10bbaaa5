#pragma once

#include "device.h"
#include "track.h"

#include <array>

// The tracks the driver's records use, looked up once before the records are
// filled; the scene table looks up its remaining tracks itself.
struct SceneTracks {
    track* endOfDemoSwitch = nullptr;  // the "killswitch" track
    std::array<track*, 3> cameraPosition{};
    std::array<track*, 3> cameraTarget{};
    track* karaokeVisible = nullptr;
    track* karaokeIndex = nullptr;
    track* lightY = nullptr;
    std::array<track*, 3> ship{};
    std::array<track*, 2> shipRotation{};  // about y and z
    std::array<track*, 3> crowd{};
};

// The device's track of that name. Throws std::bad_alloc when the device
// runs out of memory, so no value is ever bound to a null track.
track* lookUpTrack(device* syncDevice, const char* name);

// The lookups are made one by one, in the order the fields are listed.
SceneTracks lookUpSceneTracks(device* syncDevice);
