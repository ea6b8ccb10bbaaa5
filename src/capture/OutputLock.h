#pragma once

#include <filesystem>

// Claims an output name for one capture at a time: two captures to the same
// file would both report success while the file holds only the last one.
// The claim is a lock on a hidden file beside the target, held until the
// capture ends (the system drops it when a capture is killed), and the
// file is removed with it.
class OutputLock {
public:
    // Throws std::runtime_error saying why when another capture holds the
    // name or the lock file cannot be made (a directory that cannot be written).
    explicit OutputLock(const std::filesystem::path& target);
    ~OutputLock();
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
};
