/*
 * Gives a scripted value's number for one frame: a constant as it is, a track sampled at the
 * frame's row.
 */
#include "sync/AnimatedValue.h"

namespace {

struct Evaluator {
    const FrameContext& frame;

    float operator()(float constant) const { return constant; }
    float operator()(const track* bound) const { return static_cast<float>(sync_get_val(bound, frame.row)); }
};

}  // namespace

float evaluate(const AnimatedValue& value, const FrameContext& frame)
{
    return std::visit(Evaluator{frame}, value);
}
