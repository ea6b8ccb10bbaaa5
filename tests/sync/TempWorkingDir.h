/*
 * Gives a test a private current directory, so files written under relative names are found by
 * code that opens relative paths. The current directory belongs to the whole process, so two of
 * these objects must not overlap unless they are nested.
 */
#pragma once

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// Makes a fresh directory the working directory for the lifetime of the
// object, and goes back and removes it afterwards.
class TempWorkingDir {
public:
    TempWorkingDir() : previous_(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-sync-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real
        // path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    ~TempWorkingDir()
    {
        // Leave the directory first, so the process is not left standing in one that no longer
        // exists.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    TempWorkingDir(const TempWorkingDir&) = delete;
    TempWorkingDir& operator=(const TempWorkingDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    static void write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
