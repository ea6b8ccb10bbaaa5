/*
 * Reads the process's peak resident size from the kernel's status text, prints it behind a fixed
 * prefix, and finds that prefix again in a child's captured output. Writer and parser share the
 * one prefix constant.
 */
#include "bench/OwnPeakMemory.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr std::string_view saidLine = "own peak memory ";

}  // namespace

long ownPeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024L;  // in kB
    return 0;
}

void sayOwnPeakMemory()
{
    std::printf("%.*s%ld bytes\n", static_cast<int>(saidLine.size()), saidLine.data(),
                ownPeakResidentBytes());
    std::fflush(stdout);
}

std::optional<double> saidPeakMegabytes(std::string_view output)
{
    const std::size_t at = output.find(saidLine);
    if (at == std::string_view::npos) return std::nullopt;
    // stol stops at the space before "bytes", so the cut may run past the number.
    const long bytes = std::stol(std::string(output.substr(at + saidLine.size(), 24)));
    // Zero stands for an unknown peak and becomes no figure; 52428800 bytes gives 50.0.
    if (bytes <= 0) return std::nullopt;
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}
