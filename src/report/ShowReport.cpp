/*
 * Draws the show's rows as small frames and turns them into the figures of a ShowReport. Each
 * frame is compared with the one before and, while the scene plays, measured for what its objects
 * cover, how near they are and how readable the party's facts are. Differences at or above the
 * limit become picture changes as the frames go by. Once all frames are drawn, samples, changes,
 * bars and section marks are gathered into beats, so that step has to come last. The queries at
 * the end work on the finished report.
 */
#include "report/ShowReport.h"

#include "assets/Catalogue.h"
#include "driver/EndOfDemoSwitch.h"
#include "facts/Screen.h"
#include "facts/Timeline.h"
#include "offscreen/EyeClearance.h"
#include "offscreen/ObjectMasks.h"
#include "report/FactsOnScreen.h"
#include "scene/ObjectMath.h"
#include "sync/AnimatedValue.h"
#include "offscreen/SmallFrames.h"
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int rowsPerBar = 4 * rowsPerBeat;
constexpr int firstBarRow = 16;

// Rec. 709 luma of every pixel.
std::vector<float> luma(const Image& frame)
{
    // ImageFormat converts in place, so a copy is converted and the caller's image keeps its
    // format. The caller still has to unload its own. The weights add up to 1, so values stay
    // within 0 to 255: full green gives about 182.
    Image rgba = ImageCopy(frame);
    ImageFormat(&rgba, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    const auto* pixels = static_cast<const unsigned char*>(rgba.data);
    std::vector<float> values(static_cast<std::size_t>(rgba.width) * rgba.height);
    for (std::size_t p = 0; p < values.size(); ++p)
        values[p] = 0.2126f * pixels[4 * p] + 0.7152f * pixels[4 * p + 1] + 0.0722f * pixels[4 * p + 2];
    UnloadImage(rgba);
    return values;
}

// The luma of the small frame just drawn.
std::vector<float> drawnLuma(SmallFrames& frames)
{
    Image image = frames.read();
    std::vector<float> values = luma(image);
    UnloadImage(image);
    return values;
}

double shareBelow(const std::vector<float>& values, double limit)
{
    // No pixels count as a share of 0, which avoids a division by zero. A value equal to the limit
    // is not below it.
    if (values.empty()) return 0.0;
    const auto black = std::count_if(values.begin(), values.end(), [&](float v) { return v < limit; });
    return static_cast<double>(black) / static_cast<double>(values.size());
}

double meanDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    // Frames that cannot be compared count as unchanged. Otherwise large and small differences
    // average out over the frame: half the pixels changing by 12 and the rest not at all gives 6,
    // just enough for a sharp change under the default limits.
    if (a.size() != b.size() || a.empty()) return 0.0;
    double sum = 0.0;
    for (std::size_t p = 0; p < a.size(); ++p) sum += std::abs(a[p] - b[p]);
    return sum / static_cast<double>(a.size());
}

void measureObjects(FrameSample& sample, const std::vector<std::uint8_t>& owners, int width, int height,
                    const ObjectNames& names, const Shot* shot)
{
    const std::size_t objects = names.models.size();
    // Each pixel's owner is 0 for no object, or an object's index plus one, so the tables have one
    // extra slot at the front. Owners must not exceed the number of objects, or these tables are
    // indexed out of range.
    std::vector<long> pixels(objects + 1, 0);
    // Starting top below the frame and bottom above it lets the first pixel set both, and bottom
    // staying at -1 marks an object that is not visible.
    std::vector<int> top(objects + 1, height), bottom(objects + 1, -1);
    sample.onEdge.assign(objects, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t owner = owners[static_cast<std::size_t>(y) * width + x];
            ++pixels[owner];
            top[owner] = std::min(top[owner], y);
            bottom[owner] = std::max(bottom[owner], y);
            if (owner != 0 && (x == 0 || y == 0 || x == width - 1 || y == height - 1))
                sample.onEdge[owner - 1] = true;
        }
    const double screen = static_cast<double>(owners.size());
    for (std::size_t i = 0; i < objects; ++i) {
        sample.shares.push_back(pixels[i + 1] / screen);
        // Both end rows count, hence the 1: an object from row 45 to row 134 of 180 spans 90 rows,
        // which is 0.5.
        sample.heights.push_back(bottom[i + 1] < 0 ? 0.0 : (bottom[i + 1] - top[i + 1] + 1.0) / height);
        // Shares are taken from visible pixels with one owner each, so adding up several subjects
        // counts no pixel twice.
        if (shot && isSubject(names.models[i], *shot)) sample.subjectShare += sample.shares.back();
    }
}

void measureNearest(FrameSample& sample, Intro& intro)
{
    const EyeClearance clearance = eyeClearance(intro.objects(), intro.camera().position);
    sample.nearestObject = clearance.nearestObject;
    // Distance is given in sizes of the nearest object: 3 units from an object of size 2 is 1.5.
    // Without a positive size the result stays 0.
    sample.nearest = clearance.nearestSize > 0.0 ? clearance.nearest / clearance.nearestSize : 0.0;
}

// A party banner and the scene object that carries it.
struct PlacedBanner {
    // Refers to the entry in banner::all rather than copying it.
    const banner::Banner& figures;
    // An index from 0 in table order. The same object is this plus 1 in the owner mask.
    int object;
};

// The largest of the party's banners and the big screen while it shows the
// invitation, each only when whole in the frame.
void measureFacts(FrameSample& sample, Intro& intro, const std::vector<std::uint8_t>& owners,
                  const ReportSettings& settings, const std::vector<PlacedBanner>& banners, int screen,
                  const InvitationText& slideText)
{
    // The sample keeps the best banner of the frame, and the big screen below can still raise that
    // figure.
    for (const PlacedBanner& b : banners)
        sample.factsPixels = std::max(
            sample.factsPixels,
            bannerPixels(b.figures, intro.camera(), intro.objects()[b.object].model().transform, owners,
                         settings.width, settings.height, static_cast<std::uint8_t>(b.object + 1)));
    // onEdge and heights are filled by measureObjects, which must have run for this sample. A
    // screen touching the frame's edge may be cut off, so it does not count as whole.
    if (screen < 0 || sample.onEdge[screen]) return;
    // The slide is worked out for the frame now drawn, so the sample's row must be the last one
    // drawn.
    const int slide = truncated(evaluate(intro.descriptions()[screen].textureIndex, intro.frame()));
    if (slide != static_cast<int>(catalogue::slideCount) - 1) return;  // the invitation
    // The smaller of the two texts decides, since both dates and place have to be readable. The
    // screen's share of the small frame is scaled up to the full frame's height.
    const double onScreen =
        sample.heights[screen] * screenHeight * std::min(slideText.dates, slideText.place);
    sample.factsPixels = std::max(sample.factsPixels, onScreen);
}

// A sharp change from the frame before: a cut out of the scene (to black)
// or from black to the closing slide counts as much as a cut within it, and
// frames changing sharply one after another are one sharp move.
void noteChange(ShowReport& report, const FrameSample& sample)
{
    const double limit = report.limits.change;
    // The sample must not have been added yet, because samples.back() is taken as the frame before
    // it.
    if (report.samples.empty() || sample.difference < limit) return;
    const FrameSample& before = report.samples.back();
    // Comparing rows exactly is sound here, as `until` was copied from a sample's row. With a
    // limit of 6, differences of 7, 9 and 3 at rows 10, 10.5 and 11 make one change from 10 to
    // 10.5 with a difference of 9.
    if (!report.changes.empty() && before.difference >= limit && report.changes.back().until == before.row) {
        PictureChange& going = report.changes.back();
        going.until = sample.row;
        going.difference = std::max(going.difference, sample.difference);
    } else {
        report.changes.push_back({sample.row, sample.row, sample.difference});
    }
}

// Where the range ends with the scene, its cut to black is measured too: the
// last chord can land on it. `lastLuma` is the last frame drawn.
void measureFinalCut(ShowReport& report, SmallFrames& frames, const std::vector<float>& lastLuma)
{
    const double end = report.settings.to;
    const bool cutsAway =
        switchPositionAt(frames.intro().tracks().endOfDemoSwitch, end) != SwitchPosition::Scene;
    // The draw stands last so that the end row is drawn only when everything else holds: the last
    // sample was in the scene and the switch has left it at the end.
    if (report.samples.empty() || !report.samples.back().scene || lastLuma.empty() || !cutsAway ||
        !frames.draw(end))
        return;
    const double difference = meanDifference(lastLuma, drawnLuma(frames));
    // Set even when the cut is too faint to count as a change, so that a section mark on the end
    // row is still listed, if need be as not answered.
    report.drewEnd = true;
    if (difference >= report.limits.change) report.changes.push_back({end, end, difference});
}

std::vector<BarLoudness> barsOf(const TuneLoudness& loudness, double from, double to)
{
    std::vector<BarLoudness> bars;
    // From row 16 on, the start moves back to the beginning of its bar, so the first bar may begin
    // before `from` and the last may end after `to`. An earlier start stays where it is.
    double start =
        from < firstBarRow ? from : firstBarRow + std::floor((from - firstBarRow) / rowsPerBar) * rowsPerBar;
    while (start < to) {
        // Everything before row 16 forms a single piece, however long: a range from 0 to 20 begins
        // with 0 to 16, followed by a full bar from 16.
        const double end = start < firstBarRow ? firstBarRow : start + rowsPerBar;
        bars.push_back({start, end, loudness.empty() ? NAN : loudness.over(start, end)});
        start = end;
    }
    return bars;
}

void addBeats(ShowReport& report)
{
    const ReportSettings& settings = report.settings;
    // Rounding outwards includes beats that the range covers only in part. Their means use the
    // frames that were measured.
    const int first = static_cast<int>(std::floor(settings.from / rowsPerBeat));
    const int last = static_cast<int>(std::ceil(settings.to / rowsPerBeat));
    // Runs on across the beats instead of restarting, so each sample is counted in one beat. This
    // relies on samples being in row order.
    std::size_t s = 0;
    for (int b = first; b < last; ++b) {
        BeatFigures beat;
        beat.from = b * rowsPerBeat;
        const double end = beat.from + rowsPerBeat;
        beat.scene = true;
        double motion = 0.0;
        int pairs = 0, frames = 0;
        for (; s < report.samples.size() && report.samples[s].row < end; ++s) {
            const FrameSample& sample = report.samples[s];
            beat.scene = beat.scene && sample.scene;
            beat.subjectShare += sample.subjectShare;
            ++frames;
            // A difference belongs to the beat of the later frame. It counts as motion when both
            // frames are in the scene, so cuts to or from black add none, though they can still be
            // listed as changes.
            if (s == 0 || !sample.scene || !report.samples[s - 1].scene) continue;
            // A cut counts as much movement as the sharpest move below a change.
            motion += std::min(sample.difference, report.limits.change);
            ++pairs;
        }
        for (const PictureChange& change : report.changes)
            if (change.row >= beat.from && change.row < end) beat.changes.push_back(change);
        // Drawing can stop before the end of the range. Beats without a frame are left out, which
        // also keeps the division below from being by zero.
        if (frames == 0) continue;
        beat.subjectShare /= frames;
        // Dividing by the step turns the mean per frame into movement per row. With a step of 0.5
        // and a change limit of 6, differences of 1, 2 and 9 count as 1, 2 and 6, a mean of 3, and
        // so a motion of 6.
        beat.motion = pairs > 0 ? motion / pairs / settings.step : 0.0;
        for (const BarLoudness& bar : report.bars)
            if (beat.from >= bar.from && beat.from < bar.to) beat.loudness = bar.lufs;
        // The shot at the beat's first row stands for the whole beat. Its address is turned into
        // an index into the storyboard's shots, the form in which the tables look it up.
        if (const Shot* shot = report.storyboard.shotAt(beat.from))
            beat.shot = static_cast<int>(shot - report.storyboard.shots().data());
        for (const SectionMark& mark : report.sections)
            if (mark.row >= beat.from && mark.row < end) beat.sections.push_back(mark.label);
        report.beats.push_back(std::move(beat));
    }
}

}  // namespace

int ShowReport::objectIndex(const std::string& model) const
{
    const auto found = std::find(names.models.begin(), names.models.end(), model);
    return found == names.models.end() ? -1 : static_cast<int>(found - names.models.begin());
}

std::vector<SectionMark> readSections(const std::string& scoreDirectory)
{
    std::vector<SectionMark> sections;
    for (const synth::Marker& marker : synth::readScore(scoreDirectory).markers)
        sections.push_back({marker.row, marker.label});
    return sections;
}

ShowReport measureShow(FrameGrabber& grabber, Storyboard storyboard, std::vector<SectionMark> sections,
                       TuneLoudness loudness, std::vector<TuneChange> tuneChanges,
                       const ReportSettings& settings, const ReportLimits& limits,
                       const std::function<void(double)>& progress)
{
    // The values follow the order of the members in ShowReport, and the four empty ones are
    // samples, changes, bars and beats. A member added or moved there must be matched here.
    ShowReport report{settings,
                      limits,
                      std::move(storyboard),
                      objectNames(grabber.intro().descriptions()),
                      std::move(sections),
                      std::move(loudness),
                      {},
                      {},
                      {},
                      {},
                      std::move(tuneChanges)};
    SmallFrames frames(grabber, {settings.width, settings.height});
    ObjectMasks masks(settings.width, settings.height);
    Intro& intro = grabber.intro();
    std::vector<PlacedBanner> banners;
    // Banners whose object is not in this scene are dropped, so the indexes used later are valid.
    for (const banner::Banner& b : banner::all)
        if (const int object = report.objectIndex(std::string(b.object)); object >= 0)
            banners.push_back({b, object});
    const int screen = report.objectIndex("show_bigscreen");
    const InvitationText slideText = invitationText();
    std::vector<float> previous;
    // The lighting sees the eye of the frame before: draw the first frame as
    // the intro would have reached it.
    if (const double before = settings.from - rows_per_second / framesPerSecond; before >= 0.0)
        frames.draw(before);
    // Counts the frames before `to`, which is itself excluded: rows 0 to 16 at a step of 0.5 give
    // 32 frames, the last at 15.5. The small subtraction stops a rounding error from adding a
    // frame on the end row.
    const long count = static_cast<long>(std::ceil((settings.to - settings.from) / settings.step - 1e-9));
    for (long i = 0; i < count; ++i) {
        FrameSample sample;
        sample.row = settings.from + static_cast<double>(i) * settings.step;
        if (progress) progress(sample.row);
        if (!frames.draw(sample.row)) break;
        std::vector<float> current = drawnLuma(frames);
        sample.difference = previous.empty() ? 0.0 : meanDifference(previous, current);
        sample.blackShare = shareBelow(current, blackLuma);
        sample.emptyShare = shareBelow(current, emptyLuma);
        // From here on `previous` holds this frame's luma, which is what subjectLight gets below.
        // The comparison with the frame before has to be made first.
        previous = std::move(current);
        sample.scene = switchPositionAt(intro.tracks().endOfDemoSwitch, sample.row) == SwitchPosition::Scene;
        if (sample.scene) {
            // The mask is drawn from the objects and camera as the draw above left them, so it
            // shows the same moment as the luma.
            const std::vector<std::uint8_t> owners = masks.draw(intro.objects(), intro.camera());
            const Shot* shot = report.storyboard.shotAt(sample.row);
            measureObjects(sample, owners, settings.width, settings.height, report.names, shot);
            if (shot) {
                std::vector<bool> subjects;
                for (const std::string& model : report.names.models)
                    subjects.push_back(isSubject(model, *shot));
                sample.subjectLight =
                    subjectLight(previous, owners, settings.width, settings.height, subjects);
            }
            measureNearest(sample, intro);
            measureFacts(sample, intro, owners, settings, banners, screen, slideText);
        }
        // The change is noted before the sample joins the list, as noteChange looks at the last
        // entry for the frame before.
        noteChange(report, sample);
        report.samples.push_back(std::move(sample));
    }
    // `previous` is now the last frame drawn, the one the end row is compared with. The final cut
    // and the bars must both be in the report before addBeats reads them.
    measureFinalCut(report, frames, previous);
    report.flashes = countShowFlashes(grabber, settings.from, settings.to);
    report.bars = barsOf(report.loudness, settings.from, settings.to);
    addBeats(report);
    return report;
}

bool changesNear(const ShowReport& report, double row, double rows)
{
    return std::any_of(report.changes.begin(), report.changes.end(),
                       [&](const PictureChange& change) { return change.near(row, rows); });
}

int longestStillRun(const ShowReport& report, std::size_t first, std::size_t last)
{
    int longest = 0, run = 0;
    // `last` is included, and going past the end is harmless, so an empty report gives 0.
    for (std::size_t b = first; b <= last && b < report.beats.size(); ++b) {
        const BeatFigures& beat = report.beats[b];
        // A beat outside the scene breaks a run just as a moving one does: still, still, moving,
        // still gives 2.
        run = beat.scene && !beat.moves(report.limits) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}
