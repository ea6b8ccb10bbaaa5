// Kept apart from everything that includes raylib.h: windows.h declares
// functions of the same names.
#include "driver/StartupFailure.h"
#include "driver/WindowTitle.h"

#include <windows.h>

#include <iostream>

void reportStartupFailure(const std::string& message)
{
    std::cerr << message << std::endl;
    MessageBoxA(nullptr, message.c_str(), windowTitle, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

void tellUser(const std::string& text, UserMessage kind)
{
    (kind == UserMessage::Answer ? std::cout : std::cerr) << text << std::flush;
    const UINT icon = kind == UserMessage::Answer ? MB_ICONINFORMATION : MB_ICONWARNING;
    MessageBoxA(nullptr, text.c_str(), windowTitle, MB_OK | icon | MB_SETFOREGROUND);
}
