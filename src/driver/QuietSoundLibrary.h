#pragma once

// While one lives, the ALSA library's own error messages are dropped. Each
// try to open a device that is not there makes it print dozens of lines,
// which bury the one line that says the sound was lost. The library is
// loaded only if the system has it (the audio back end loads it the same
// way), and kept loaded while quiet so the setting holds. (Linux only.)
class QuietSoundLibrary {
public:
    QuietSoundLibrary();
    ~QuietSoundLibrary();
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

private:
    [[maybe_unused]] void* library_ = nullptr;  // unused where there is no ALSA
};
