// A child for the bench's memory test: holds MEGABYTES of its own, then
// says its peak memory as the bench's children do.
#include "bench/OwnPeakMemory.h"

#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    std::vector<char> held(static_cast<std::size_t>(std::atol(argv[1])) * 1024 * 1024);
    std::memset(held.data(), 1, held.size());  // resident, not just reserved
    sayOwnPeakMemory();
    return held.empty() ? 0 : held[held.size() / 2] - 1;
}
