#include "driver/StartupFailure.h"

#include <iostream>

void reportStartupFailure(const std::string& message)
{
    std::cerr << message << '\n';
}
