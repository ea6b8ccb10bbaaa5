/*
 * Writes failures and command-line answers to the console streams, with no message box.
 */
#include "driver/StartupFailure.h"

#include <iostream>

void reportStartupFailure(const std::string& message)
{
    std::cerr << message << '\n';
}

void tellUser(const std::string& text, UserMessage kind)
{
    (kind == UserMessage::Answer ? std::cout : std::cerr) << text << std::flush;
}
