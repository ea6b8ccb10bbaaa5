/*
 * Turns text such as 640x360 into a size, or throws when it is malformed or outside the caller's
 * bounds.
 */
#include "cli/FrameSize.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string sizeText(FrameSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

FrameSize parseFrameSize(std::string_view text, FrameSize smallest, FrameSize largest)
{
    std::istringstream in{std::string(text)};
    FrameSize size;
    char times = 0;
    // eof holds only when the height's digits run to the end of the text, so 640x360p and a
    // trailing space both fail.
    const bool read = static_cast<bool>(in >> size.width >> times >> size.height) && in.eof() && times == 'x';
    if (!read || size.width < smallest.width || size.height < smallest.height || size.width > largest.width ||
        size.height > largest.height)
        throw std::invalid_argument("not a size from " + sizeText(smallest) + " to " + sizeText(largest) +
                                    ": " + std::string(text));
    return size;
}
