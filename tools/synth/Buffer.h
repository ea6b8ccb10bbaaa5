/*
 * Provides a two-channel float buffer that sounds are summed into, and a breakpoint curve that is
 * sampled by time in seconds.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace synth {

// A stereo signal of a fixed length.
struct Stereo {
    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
    void add(std::size_t i, double l, double r)
    {
        // Frames past the end are dropped, so a tail may overrun the buffer. Only left is
        // measured; right must keep the same length.
        if (i >= left.size()) return;
        left[i] += static_cast<float>(l);
        right[i] += static_cast<float>(r);
    }
    std::vector<float> left, right;
};

// A piecewise-linear curve over seconds; before the first and after the last
// point it holds the end values.
class Curve {
public:
    void add(double seconds, double value)
    {
        // Points stay sorted by time, and one with an equal time goes after those already there.
        auto at = std::upper_bound(points_.begin(), points_.end(), seconds,
                                   [](double t, const Point& p) { return t < p.t; });
        points_.insert(at, {seconds, value});
    }
    bool empty() const { return points_.empty(); }
    double at(double seconds, double fallback) const
    {
        if (points_.empty()) return fallback;
        if (seconds <= points_.front().t) return points_.front().v;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            // The points before i are not later than seconds, so b.t - a.t is above zero even when
            // points share a time.
            if (seconds < points_[i].t) {
                const auto& a = points_[i - 1];
                const auto& b = points_[i];
                return a.v + (b.v - a.v) * (seconds - a.t) / (b.t - a.t);
            }
        }
        return points_.back().v;
    }

private:
    struct Point {
        double t, v;
    };
    std::vector<Point> points_;
};

}  // namespace synth
