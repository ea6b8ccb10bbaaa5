#pragma once

#include "assets/Catalogue.h"
#include "scene/SceneObjectDescription.h"
#include "scene/SceneTracks.h"

#include <raylib.h>

#include <array>
#include <vector>

// The big screen's slides in "show:index" order (the catalogue's slides).
using SlideList = std::array<const Texture2D*, catalogue::slideCount>;

// The 24 objects of the intro in build and draw order.
std::vector<SceneObjectDescription> sceneTable(device* syncDevice, const SceneTracks& tracks,
                                               const SlideList& slides);
