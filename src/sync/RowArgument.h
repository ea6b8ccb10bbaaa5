#pragma once

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

// A row given on a command line: a finite number, not below 0. Throws
// std::invalid_argument with a message for the user.
inline double parseRowArgument(const std::string& text)
{
    std::istringstream in(text);
    double row = 0.0;
    if (!(in >> row) || !in.eof() || !std::isfinite(row) || row < 0.0)
        throw std::invalid_argument("not a row: " + text);
    return row;
}
