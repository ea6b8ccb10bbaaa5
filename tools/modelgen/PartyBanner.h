#pragma once

#include "Mesh.h"
#include "scene/PartyBanners.h"

namespace modelgen {

// Where the board stands, behind its letters: z of its middle.
inline float boardDepth(const banner::Banner& figures)
{
    return figures.front - 0.24f;
}

// The party's dates and hall (and, where the banner has room, what it is and
// in which town) in capitals on a navy board between two white
// poles, in the banner's own frame (facing +z, not yet turned). The poles
// stand from `poleFoot`, low enough to sink into the ground below them.
Mesh partyBanner(const banner::Banner& figures, float poleFoot);

}  // namespace modelgen
