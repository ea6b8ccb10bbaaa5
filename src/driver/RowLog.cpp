#include "driver/RowLog.h"

#include <cstdlib>

RowLog::RowLog()
{
    const char* path = std::getenv("ORVALLE34_ROW_LOG");
    if (path == nullptr || *path == '\0') return;
    file_.reset(std::fopen(path, "w"));
    if (!file_) {
        std::fprintf(stderr, "row log: cannot write %s\n", path);
        return;
    }
    // A line at a time, so a test can follow the show as it plays.
    std::setvbuf(file_.get(), nullptr, _IOLBF, 0);
    std::fputs("# monotonic_s reported_s clock_s row\n", file_.get());
}

void RowLog::write(double now, double reported, double seconds, double row)
{
    if (file_) std::fprintf(file_.get(), "%.6f %.6f %.6f %.4f\n", now, reported, seconds, row);
}
