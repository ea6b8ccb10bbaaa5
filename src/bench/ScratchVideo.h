#pragma once

#include "output/PartialFile.h"

#include <filesystem>

// The capture bench's scratch video, in the temporary folder under a name
// the next run finds: a run removes what killed runs left, and its own file
// when it ends.
class ScratchVideo {
public:
    ScratchVideo();
    const std::filesystem::path& path() const { return file_.path(); }

private:
    PartialFile file_;
};
