#pragma once

#include <stdexcept>
#include <string>

namespace raylib {

// The one failure of the program: a resource that could not be acquired at startup.
class RaylibException : public std::runtime_error {
public:
    explicit RaylibException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace raylib
