/*
 * Removes abandoned files while the name is on its way into file_, so the clearing comes before
 * the new file's setup.
 */
#include "bench/ScratchVideo.h"

namespace {

std::filesystem::path scratchName()
{
    return std::filesystem::temp_directory_path() / "orvalle34-bench.mp4";
}

std::filesystem::path withoutAbandoned(std::filesystem::path name)
{
    PartialFile::removeAbandoned(name);
    return name;
}

}  // namespace

ScratchVideo::ScratchVideo() : file_(withoutAbandoned(scratchName())) {}
