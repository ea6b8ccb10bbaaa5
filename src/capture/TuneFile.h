#pragma once

#include <cstddef>
#include <string>

// The compiled-in tune as an anonymous in-memory file that a child process
// can open by path; nothing is written to disk and nothing is left behind.
class TuneFile {
public:
    // Throws std::runtime_error when the file cannot be made.
    TuneFile(const unsigned char* bytes, std::size_t size);
    TuneFile(const TuneFile&) = delete;
    TuneFile& operator=(const TuneFile&) = delete;
    ~TuneFile();

    // Valid in this process and in children started while it lives.
    std::string path() const;

private:
    int descriptor_ = -1;
};
