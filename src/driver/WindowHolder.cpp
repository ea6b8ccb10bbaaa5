/*
 * Opens and closes raylib's window; the flags are set first because InitWindow reads them while
 * creating it.
 */
#include "driver/WindowHolder.h"

#include "driver/RaylibException.h"

WindowHolder::WindowHolder(int width, int height, const char* title, unsigned int configFlags)
{
    SetConfigFlags(configFlags);
    InitWindow(width, height, title);
    if (!IsWindowReady()) throw raylib::RaylibException("Failed to create Window");
}

WindowHolder::~WindowHolder()
{
    if (IsWindowReady()) CloseWindow();
}
