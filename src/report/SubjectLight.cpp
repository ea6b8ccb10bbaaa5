/*
 * Judges how bright a shot's chosen objects look, from single frames up to a verdict on the show.
 * subjectLight gathers the subjects' inner pixels in one frame and takes two quantiles of them.
 * subjectLightBySection averages such figures, read from the report's samples, over each section,
 * and subjectLightGoal holds the averages against the limits in SectionLight.
 */
#include "report/SubjectLight.h"

#include "report/JuryFigures.h"
#include "report/ShowReport.h"

#include <algorithm>
#include <cstdio>

namespace {

// The value that `share` of the values lie below.
double quantile(std::vector<float>& values, double share)
{
    // The index is rounded down: a share of 0.75 gives index 75 of 101 values, and 0.05 of 10
    // values gives index 0, the smallest. There must be at least one value, as size() - 1 wraps
    // round on none.
    const auto at = values.begin() + static_cast<long>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

SubjectLight subjectLight(const std::vector<float>& luma, const std::vector<std::uint8_t>& owners, int width,
                          int height, const std::vector<bool>& subjects)
{
    const auto isSubjectPixel = [&](int x, int y) {
        const std::uint8_t owner = owners[static_cast<std::size_t>(y) * width + x];
        return owner > 0 && owner <= subjects.size() && subjects[owner - 1u];
    };
    std::vector<float> inside;
    // The frame's border is skipped so that all four neighbours exist.
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            const std::uint8_t owner = owners[static_cast<std::size_t>(y) * width + x];
            if (!isSubjectPixel(x, y)) continue;
            const auto same = [&](int nx, int ny) {
                return owners[static_cast<std::size_t>(ny) * width + nx] == owner;
            };
            // Comparing owners, not subject flags, also drops the seam where two subjects touch.
            if (same(x - 1, y) && same(x + 1, y) && same(x, y - 1) && same(x, y + 1))
                inside.push_back(luma[static_cast<std::size_t>(y) * width + x]);
        }
    SubjectLight light;
    // Only inner pixels count here: a frame of 57600 needs 576 of them.
    if (inside.size() * 100 < luma.size()) return light;
    light.seen = true;
    light.brightQuarter = quantile(inside, 0.75);
    light.darkest = quantile(inside, 0.05);
    return light;
}

std::vector<SectionLight> subjectLightBySection(const ShowReport& report)
{
    std::vector<SectionLight> sections;
    for (std::size_t m = 0; m < report.sections.size(); ++m) {
        const SectionMark& mark = report.sections[m];
        const double to = report.sectionEnd(m);
        SectionLight section{mark.label, mark.row};
        for (const FrameSample& sample : report.samples)
            if (sample.scene && sample.subjectLight.seen && sample.row >= mark.row && sample.row < to) {
                ++section.frames;
                section.brightQuarter += sample.subjectLight.brightQuarter;
                section.darkest += sample.subjectLight.darkest;
            }
        // A section without such frames has no mean and is left out, so it cannot fail the goal.
        if (section.frames == 0) continue;
        section.brightQuarter /= section.frames;
        section.darkest /= section.frames;
        sections.push_back(section);
    }
    return sections;
}

JuryGoal subjectLightGoal(const ShowReport& report)
{
    const std::vector<SectionLight> sections = subjectLightBySection(report);
    std::string figure = "the subjects' brightest quarter / darkest twentieth by section:";
    bool met = !sections.empty();
    for (const SectionLight& s : sections) {
        // The unrounded mean decides, so 179.8 misses and prints as "180!".
        const bool bright = s.bright(), dark = s.darkEnough();
        met = met && bright && dark;
        char text[160];
        std::snprintf(text, sizeof text, " %s %.0f%s/%.0f%s;", s.label.c_str(), s.brightQuarter,
                      bright ? "" : "!", s.darkest, dark ? "" : "!");
        figure += text;
    }
    return {"subject light", figure, "above 180 / above 40 in every section (! marks a miss)", met};
}
