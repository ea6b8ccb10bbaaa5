#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The value below which `fraction` of `values` lie, taken from the values
// themselves (no interpolation); 0.5 gives the median.
inline double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}
