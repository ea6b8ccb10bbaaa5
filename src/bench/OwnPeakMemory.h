#pragma once

#include <optional>
#include <string_view>

// The most memory this program has held resident (VmHWM), or 0 where the
// system does not say. Unlike ru_maxrss, which Linux carries from a parent
// into its child across exec, it counts this program's own pages alone, so
// a child measures itself and says the figure to its parent.
long ownPeakResidentBytes();

// Says ownPeakResidentBytes() on a line of standard output.
void sayOwnPeakMemory();

// The figure a child said with sayOwnPeakMemory(), in MB, if it said one.
std::optional<double> saidPeakMegabytes(std::string_view output);
