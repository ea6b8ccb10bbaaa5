#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct JuryGoal;
struct ShowReport;

// How a projector shows the shot's subjects: the luma (0-255) that their
// brightest quarter of pixels reaches and that their darkest twentieth stays
// under. Pixels on an object's outline are left out: they mix with what is
// behind it.
struct SubjectLight {
    bool seen = false;  // the subjects fill at least 1 % of the frame
    double brightQuarter = 0.0;
    double darkest = 0.0;
};

// `owners` holds each pixel's scene object plus one, 0 for none.
SubjectLight subjectLight(const std::vector<float>& luma, const std::vector<std::uint8_t>& owners, int width,
                          int height, const std::vector<bool>& subjects);

struct SectionLight {
    // What a projector needs, in luma: the brightest quarter above the first
    // and the darkest twentieth above the second.
    static constexpr double brightGoal = 180.0, darkGoal = 40.0;

    std::string label;
    double from = 0.0;
    int frames = 0;              // with the subjects seen
    double brightQuarter = 0.0;  // means over those frames
    double darkest = 0.0;

    bool bright() const { return brightQuarter > brightGoal; }
    bool darkEnough() const { return darkest > darkGoal; }
};
std::vector<SectionLight> subjectLightBySection(const ShowReport& report);

// Every section's subjects bright enough for a projector.
JuryGoal subjectLightGoal(const ShowReport& report);
