#pragma once

#include <cstdio>
#include <memory>
#include <string>

// Each frame's clock on one line, for tests and for people who want to see
// how smoothly the show runs: written when the environment variable
// ORVALLE34_ROW_LOG names a file.
//   monotonic_s reported_s clock_s row
class RowLog {
public:
    // Off when the variable is unset, names anything but a regular file or
    // a file that cannot be written (said on standard error). A write that
    // fails stops the log, said once.
    RowLog();

    void write(double now, double reported, double seconds, double row);

private:
    void stop();

    std::string path_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
};
