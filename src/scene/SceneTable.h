#pragma once

#include "scene/SceneObjectDescription.h"
#include "scene/SceneTracks.h"

#include <raylib.h>

#include <array>
#include <vector>

// The big screen's slides in "show:index" order: photo, gfx, lowres,
// streaming, tracked, anim, gamedev, demo, info.
using SlideList = std::array<const Texture2D*, 9>;

// The 24 objects of the intro in build and draw order.
std::vector<SceneObjectDescription> sceneTable(device* syncDevice, const SceneTracks& tracks,
                                               const SlideList& slides);
