#pragma once

#include <stdexcept>
#include <string>

namespace raylib {

// A resource holder or scene object that raylib could not open or load. At
// startup the driver reports it and ends the run; when lost sound comes back,
// a music stream that cannot be made again leaves the show silent instead.
class RaylibException : public std::runtime_error {
public:
    explicit RaylibException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace raylib
