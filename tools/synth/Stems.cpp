/*
 * Finds the largest absolute sample across all the stems and derives one shared gain from it.
 */
#include "Stems.h"

#include <algorithm>
#include <cmath>

namespace synth {

double stemGain(std::initializer_list<const std::vector<float>*> stems)
{
    float peak = 0.0f;
    for (const std::vector<float>* stem : stems)
        for (const float sample : *stem) peak = std::max(peak, std::abs(sample));
    // A peak of 1.782 gives 0.5; silence gives 1.
    return peak > stemPeakCeiling ? stemPeakCeiling / peak : 1.0;
}

}  // namespace synth
