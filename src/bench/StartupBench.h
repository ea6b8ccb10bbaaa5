#pragma once

#include <string_view>

// (f) How long the intro takes from being started to its first frame on the
// screen, and the most memory it holds over its first frames, against a bare
// window with the same flags and sound device, in the same run. Each is
// started anew as a child of the bench, on the bench's private paced device.
void benchStartup();

// The child's side: `what` is "intro" or "bare", `spawnedAt` the monotonic
// second its parent started it. Says on standard output when the first frame
// was shown, shows a few more, says its own peak memory and returns the exit
// status.
int runStartupChild(std::string_view what, double spawnedAt);

// The argument that makes the bench one of these children.
inline constexpr std::string_view startupChildOption = "--startup-child";
