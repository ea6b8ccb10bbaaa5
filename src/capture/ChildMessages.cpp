#include "capture/ChildMessages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

ChildMessages::ChildMessages()
{
    // Close-on-exec: only the program it is handed to as its standard error gets it.
    descriptor_ = memfd_create("orvalle34-messages", MFD_CLOEXEC);
    if (descriptor_ < 0)
        throw std::runtime_error(std::string("cannot keep a helper's messages: ") + std::strerror(errno));
}

ChildMessages::~ChildMessages()
{
    const std::string untaken = take();
    if (!untaken.empty()) std::fprintf(stderr, "%s\n", untaken.c_str());
    close(descriptor_);
}

std::string ChildMessages::take()
{
    std::string text;
    char buffer[4096];
    ssize_t size = 0;
    off_t offset = 0;
    while ((size = pread(descriptor_, buffer, sizeof buffer, offset)) > 0) {
        text.append(buffer, static_cast<std::size_t>(size));
        offset += size;
    }
    // The program shares our offset; both start again at the beginning.
    if (ftruncate(descriptor_, 0) == 0) lseek(descriptor_, 0, SEEK_SET);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
