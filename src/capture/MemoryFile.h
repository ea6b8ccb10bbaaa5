#pragma once

#include <cstddef>
#include <string>

// Bytes as an anonymous in-memory file that a child process can open by
// path; nothing is written to disk and nothing is left behind.
class MemoryFile {
public:
    // Throws std::runtime_error when the file cannot be made.
    MemoryFile(const char* name, const void* bytes, std::size_t size);
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile();

    // Valid in this process and in children started while it lives.
    std::string path() const;

private:
    int descriptor_ = -1;
};
