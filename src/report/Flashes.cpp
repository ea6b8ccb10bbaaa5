/*
 * Finds large opposing changes of luminance and of saturated red in a run of frames and judges how
 * many fall in one second. FlashCounter::add turns a frame into two per-pixel measures and hands
 * each to its own ChangeFollower, which compares it with the extremes since the last change. The
 * indices of the frames that changed are kept, and count() slides a one-second window over them;
 * flashGoal words the outcome. Frames must be added in show order and at an even rate, because a
 * second is taken as framesPerSecond indices, not as a distance in rows.
 */
#include "report/Flashes.h"

#include "report/JuryFigures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double screenShare = 0.25;
constexpr float leastLuminance = 0.1f, darkerLuminance = 0.8f;
// (R - G - B) x 320 changing by more than 20; the red is scaled down by 320.
constexpr float leastRed = 20.0f / 320.0f;
constexpr float saturatedRed = 0.8f;
// The limit itself is allowed: seven changes in a second, three and a half flashes, are the first
// count over it.
constexpr int mostChangesASecond = 6;  // three flashes

// sRGB's 8-bit values as linear light.
const std::array<float, 256>& linearLight()
{
    // Built at the first call and kept; with 256 entries an 8-bit channel can index it without a
    // check.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            values[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return values;
    }();
    return table;
}

std::string format(const char* pattern, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace

// The extremes mean nothing until the first frame has filled them, which started_ tracks.
ChangeFollower::ChangeFollower(std::size_t pixels, float least, float darkerBelow)
    : least_(least), darkerBelow_(darkerBelow), low_(pixels), high_(pixels), highStrong_(pixels)
{
}

bool ChangeFollower::changes(const FlashMeasure& frame)
{
    const std::size_t pixels = low_.size();
    if (!started_) {
        low_ = high_ = frame.value;
        highStrong_ = frame.strong;
        started_ = true;
        return false;
    }
    std::size_t up = 0, down = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        const float now = frame.value[p];
        // In a rise the present value is the brighter state and low_ the darker one; in a fall it
        // is the other way round, so the strong flag comes from the frame that set high_.
        up += now - low_[p] >= least_ && low_[p] < darkerBelow_ && frame.strong[p];
        down += high_[p] - now >= least_ && now < darkerBelow_ && highStrong_[p];
    }
    // Rounded up, so that 10 pixels need 3 changed ones and not 2.
    const auto enough = static_cast<std::size_t>(std::ceil(screenShare * static_cast<double>(pixels)));
    // Going on the way the screen last went is the same change still.
    const bool rises = up >= enough && direction_ != 1, falls = down >= enough && direction_ != -1;
    // Both can hold only while direction_ is still 0. Then the way more pixels went wins, and a
    // tie counts as a rise.
    const int direction = rises && (!falls || up >= down) ? 1 : falls ? -1 : 0;
    if (direction != 0) {
        direction_ = direction;
        low_ = high_ = frame.value;
        highStrong_ = frame.strong;
        return true;
    }
    // After a rise to 0.5 a pixel may climb on to 0.7 without a new change; high_ follows it, so a
    // later 0.55 already counts as a fall.
    for (std::size_t p = 0; p < pixels; ++p) {
        low_[p] = std::min(low_[p], frame.value[p]);
        if (frame.value[p] > high_[p]) {
            high_[p] = frame.value[p];
            highStrong_[p] = frame.strong[p];
        }
    }
    return false;
}

// pixels_ is declared first because the members after it are sized by it. Luminance has its strong
// flags set to 1 for good and is limited by the darker state; red has no darker limit and gets its
// flags anew with each frame.
FlashCounter::FlashCounter(int width, int height, int framesPerSecond)
    : pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
      framesPerSecond_(framesPerSecond), luminance_{std::vector<float>(pixels_),
                                                    std::vector<unsigned char>(pixels_, 1)},
      red_{std::vector<float>(pixels_), std::vector<unsigned char>(pixels_)},
      generalFollower_(pixels_, leastLuminance, darkerLuminance),
      redFollower_(pixels_, leastRed, std::numeric_limits<float>::infinity())
{
}

void FlashCounter::add(double row, const unsigned char* rgba)
{
    const std::array<float, 256>& linear = linearLight();
    for (std::size_t p = 0; p < pixels_; ++p) {
        const float r = linear[rgba[4 * p]], g = linear[rgba[4 * p + 1]], b = linear[rgba[4 * p + 2]];
        luminance_.value[p] = 0.2126f * r + 0.7152f * g + 0.0722f * b;
        // Clamped at 0, so changes between colours without a surplus of red do not register.
        red_.value[p] = std::max(0.0f, r - g - b);
        // A product instead of a division; the first test keeps black out, for which 0 >= 0 would
        // hold.
        red_.strong[p] = r + g + b > 0.0f && r >= saturatedRed * (r + g + b);
    }
    const int frame = static_cast<int>(rows_.size());
    rows_.push_back(row);
    if (generalFollower_.changes(luminance_)) generalChanges_.push_back(frame);
    if (redFollower_.changes(red_)) redChanges_.push_back(frame);
}

FlashTally FlashCounter::tally(const std::vector<int>& changeFrames) const
{
    FlashTally tally;
    for (int frame : changeFrames) tally.changes.push_back(rows_[frame]);
    // A window may end past the last frame, so its row is extrapolated by the first step: with
    // rows 0, 0.5 and 1, frame 4 is at row 2.
    const auto rowAtFrame = [&](int frame) {
        if (frame < static_cast<int>(rows_.size())) return rows_[frame];
        const double step = rows_.size() > 1 ? rows_[1] - rows_[0] : 0.0;
        return rows_.back() + step * (frame - static_cast<int>(rows_.size()) + 1);
    };
    // The busiest seconds start on a change.
    for (std::size_t first = 0; first < changeFrames.size(); ++first) {
        // The end is exclusive: at 60 frames a second a change at frame 10 opens a window over
        // frames 10 to 69. The binary search relies on the indices ascending, as add() appends
        // them.
        const int end = changeFrames[first] + framesPerSecond_;
        const auto inSecond = static_cast<int>(
            std::lower_bound(changeFrames.begin() + static_cast<long>(first), changeFrames.end(), end) -
            (changeFrames.begin() + static_cast<long>(first)));
        // Strictly more, so the earliest of equally busy seconds is kept.
        if (inSecond > tally.mostChanges) {
            tally.mostChanges = inSecond;
            tally.mostFrom = rows_[changeFrames[first]];
        }
        if (inSecond <= mostChangesASecond) continue;
        const double from = rows_[changeFrames[first]], to = rowAtFrame(end);
        // Windows come in ascending order, so comparing with the last span is enough to merge
        // overlaps.
        if (!tally.over.empty() && from <= tally.over.back().to) {
            tally.over.back().to = to;
            tally.over.back().changes = std::max(tally.over.back().changes, inSecond);
        } else {
            tally.over.push_back({from, to, inSecond});
        }
    }
    return tally;
}

FlashCount FlashCounter::count() const
{
    return {static_cast<int>(rows_.size()), framesPerSecond_, tally(generalChanges_), tally(redChanges_)};
}

// With no frames counted the goal is not met, though both tallies are empty.
JuryGoal flashGoal(const FlashCount& count)
{
    const auto most = [](const FlashTally& tally) {
        return tally.mostChanges == 0 ? std::string("none")
                                      : format("%g (from row %.1f)", tally.mostFlashes(), tally.mostFrom);
    };
    const auto over = [](const char* kind, const FlashTally& tally) {
        std::string text;
        for (const FlashSpan& span : tally.over)
            text += format(" %s rows %.1f-%.1f (%g a second);", kind, span.from, span.to, span.flashes());
        return text;
    };
    const std::string where = over("general", count.general) + over("red", count.red);
    return {
        "flashes",
        format("over %d frames at %d a second, %zu general and %zu red opposing changes; the most flashes "
               "in one second: %s general, %s red; more than three at:%s",
               count.frames, count.framesPerSecond, count.general.changes.size(), count.red.changes.size(),
               most(count.general).c_str(), most(count.red).c_str(), where.empty() ? " none" : where.c_str()),
        "at most 3 a second, general and red", count.frames > 0 && count.general.safe() && count.red.safe()};
}
