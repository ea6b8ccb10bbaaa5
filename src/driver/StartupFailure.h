#pragma once

#include <string>

// Tells the user why the intro could not start: on standard error, and on
// Windows, where a GUI program has no console, in a message box as well.
void reportStartupFailure(const std::string& message);
