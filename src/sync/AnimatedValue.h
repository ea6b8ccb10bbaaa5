#pragma once

#include <variant>

#include "driver/FrameContext.h"
#include "track.h"

// A scripted quantity: a constant, or the value of a track at the frame's
// row. The track is not owned.
using AnimatedValue = std::variant<float, track*>;

float evaluate(const AnimatedValue& value, const FrameContext& frame);
