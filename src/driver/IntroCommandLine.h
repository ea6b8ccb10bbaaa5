#pragma once

#include "driver/IntroOptions.h"

#include <string>
#include <variant>

// The intro's command line, checked before any window opens: the options,
// or the status to end with. --help and --version answer with status 0;
// anything else that makes no sense is said with the usage, status 2.
// --help, and a display that is not there, list the displays.
std::variant<IntroOptions, int> readIntroCommandLine(int argc, char** argv, const std::string& program);
