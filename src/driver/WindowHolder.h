#pragma once

#include <raylib.h>

// The window and its GL context; raylib keeps them, we only open and close.
class WindowHolder {
public:
    WindowHolder(int width, int height, const char* title, unsigned int configFlags);
    ~WindowHolder();
    WindowHolder(const WindowHolder&) = delete;
    WindowHolder& operator=(const WindowHolder&) = delete;
};
