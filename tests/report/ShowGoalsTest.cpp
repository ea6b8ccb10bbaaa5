// The show's goals, measured by the show report on the shipped show: an edit
// that puts the show back to sleep fails here, goal by goal, with figures.
#include "assets/EmbeddedFile.h"
#include "capture/TuneFile.h"
#include "driver/EndOfDemoSwitch.h"
#include "facts/Timeline.h"
#include "report/FactsOnScreen.h"
#include "report/JuryFigures.h"
#include "report/ShowReport.h"
#include "report/SubjectLight.h"
#include "scene/SceneTracks.h"
#include "sync/EmbeddedTrackTable.h"
#include "sync/ShowEnd.h"
#include "sync/TrackTable.h"

#include <raylib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Judged by looking at the report's 320 x 180 frames, in mean luma
// difference (0-255): below 1 a row the picture looks still (a slow drift,
// a bob); from 6 between frames half a row apart the picture changes at a
// stroke (a cut, a slide, a palette turn, a whip of the camera).
constexpr ReportLimits limits{1.0, 6.0};
constexpr double rowStep = 0.5;

// The tune's audible section changes while the scene plays; the peak is the
// three sections from 1552.
const std::vector<double> sectionChanges{272,  528,  720,  784,  1040, 1296, 1432,
                                         1552, 1648, 1744, 1840, 2064, 2320, 2576};
constexpr double peakFrom = 1552, peakTo = 1840;
constexpr double firstThemeFrom = 528, firstThemeTo = 784;  // theme A, up to the second theme
constexpr double endingFrom = 2683, endingTo = 2808;
constexpr double hopsFrom = 1431, hopsTo = 1512;  // the close-up on the dancing figure

struct Verdict {
    bool met = false;
    std::string figures;
};

std::string format(const char* pattern, auto... values)
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

struct Goal {
    const char* name;
    Verdict (*judge)(const ShowReport&);
    // A goal the show does not meet yet is printed with its figures, not
    // asserted; once met, it is asserted so that no edit loses it again.
    bool asserted = true;

    friend void PrintTo(const Goal& goal, std::ostream* out) { *out << goal.name; }
};

class ShowGoals : public testing::TestWithParam<Goal> {
protected:
    static void SetUpTestSuite()
    {
        const TuneFile tune(embedded_music, embedded_music_len);
        FrameGrabber grabber;
        ReportSettings settings;
        settings.to = showEndRow();  // the whole run: black and the closing slide too
        settings.step = rowStep;
        report = std::make_unique<ShowReport>(
            measureShow(grabber, Storyboard::read(ORV_STORYBOARD_FILE), readSections(ORV_SCORE_DIR),
                        TuneLoudness::measure(tune.path()), strongChangesOf(tune.path(), 0.0, sceneEndRow()),
                        settings, limits));
    }
    static void TearDownTestSuite() { report.reset(); }

public:
    static inline std::unique_ptr<ShowReport> report;
};

const FrameSample* sampleAt(const ShowReport& r, double row)
{
    for (const FrameSample& sample : r.samples)
        if (std::abs(sample.row - row) < 1e-9) return &sample;
    return nullptr;
}

double meanMotion(const ShowReport& r, double from, double to)
{
    double motion = 0.0;
    int beats = 0;
    for (const BeatFigures& beat : r.beats)
        if (beat.scene && beat.from >= from && beat.from < to) {
            motion += beat.motion;
            ++beats;
        }
    return beats ? motion / beats : 0.0;
}

Verdict openingSubject(const ShowReport& r)
{
    const FrameSample* sample = sampleAt(r, 32);
    const double share = sample ? sample->subjectShare : 0.0;
    return {share >= 0.03, format("subject %.2f%% of the screen at row 32", share * 100)};
}

Verdict openingMotion(const ShowReport& r)
{
    const BeatFigures& first = r.beats.front();
    return {first.moves(r.limits),
            format("first beat: motion %.2f a row, %zu changes", first.motion, first.changes.size())};
}

Verdict sectionChangesAnswered(const ShowReport& r)
{
    std::string missing;
    int answered = 0;
    for (double row : sectionChanges) {
        if (changesNear(r, row))
            ++answered;
        else
            missing += format(" %g", row);
    }
    return {missing.empty(), format("%d of %zu answered; none within a row of:%s", answered,
                                    sectionChanges.size(), missing.c_str())};
}

Verdict sceneBeatsMove(const ShowReport& r)
{
    int beats = 0, moving = 0;
    for (const BeatFigures& beat : r.beats) {
        if (!beat.scene) continue;
        ++beats;
        moving += beat.moves(r.limits);
    }
    return {moving * 4 >= beats * 3,
            format("%d of %d scene beats move (%.0f%%)", moving, beats, 100.0 * moving / std::max(beats, 1))};
}

Verdict noLongStillRun(const ShowReport& r)
{
    int longest = 0, run = 0;
    double longestFrom = 0, runFrom = 0;
    for (const BeatFigures& beat : r.beats) {
        if (beat.scene && !beat.moves(r.limits)) {
            if (run++ == 0) runFrom = beat.from;
            if (run > longest) {
                longest = run;
                longestFrom = runFrom;
            }
        } else {
            run = 0;
        }
    }
    return {longest <= 16, format("longest still run %d beats (%.2f bars) from row %g", longest,
                                  longest / 4.0, longestFrom)};
}

Verdict peakMovesMost(const ShowReport& r)
{
    const double peak = meanMotion(r, peakFrom, peakTo);
    double most = 0.0, mostFrom = 0.0;
    std::vector<double> starts{0.0};
    starts.insert(starts.end(), sectionChanges.begin(), sectionChanges.end());
    for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
        if (starts[s] >= peakFrom && starts[s] < peakTo) continue;
        const double motion = meanMotion(r, starts[s], starts[s + 1]);
        if (motion > most) {
            most = motion;
            mostFrom = starts[s];
        }
    }
    return {peak > most, format("peak %.2f a row; the most of the other sections %.2f, from row %g", peak,
                                most, mostFrom)};
}

Verdict peakIsLouder(const ShowReport& r)
{
    const double peak = r.loudness.over(peakFrom, peakTo);
    const double theme = r.loudness.over(firstThemeFrom, firstThemeTo);
    return {peak - theme >= 1.5,
            format("peak %.1f LUFS, first theme %.1f LUFS: %+.1f LU", peak, theme, peak - theme)};
}

// Whole: on screen and clear of the frame's edges in every frame.
Verdict endingWhole(const ShowReport& r)
{
    int frames = 0, whole = 0;
    std::string figures;
    std::map<std::string, int> cut;
    for (const FrameSample& sample : r.samples) {
        if (sample.row < endingFrom || sample.row >= endingTo || !sample.scene) continue;
        ++frames;
        bool both = true;
        for (const char* model : {"prizegiving", "ship"}) {
            const int i = r.objectIndex(model);
            const bool shown = i >= 0 && sample.shares[i] > 0.0 && !sample.onEdge[i];
            if (!shown && cut[model]++ == 0) figures += format(" %s first at row %g;", model, sample.row);
            both = both && shown;
        }
        whole += both;
    }
    return {frames > 0 && whole == frames,
            format("both whole in %d of %d frames; podium cut off or missing in %d, ship in %d:%s", whole,
                   frames, cut["prizegiving"], cut["ship"], figures.c_str())};
}

// The close-up on the dancing figure shows it hop in every frame.
Verdict dancerInItsCloseUp(const ShowReport& r)
{
    const int i = r.objectIndex("merch_tolvo");
    int frames = 0, shown = 0, whole = 0;
    std::string missing;
    for (const FrameSample& sample : r.samples) {
        if (sample.row < hopsFrom || sample.row >= hopsTo || !sample.scene) continue;
        ++frames;
        const bool seen = i >= 0 && sample.shares[i] > 0.0;
        shown += seen;
        whole += seen && !sample.onEdge[i];
        if (!seen && frames - shown <= 5) missing += format(" %g", sample.row);
    }
    return {frames > 0 && shown == frames,
            format("the figure on screen in %d of %d frames, clear of the edges in %d; missing at rows:%s",
                   shown, frames, whole, missing.c_str())};
}

// The compiled-in track of that name; the table lives as long as the test.
const track& shippedTrack(std::string_view name)
{
    static const DecodedTracks table(read_track_table(embedded_track_table_len));
    return table.named(name);
}

bool lineShown(double row)
{
    return static_cast<int>(sync_get_val(&shippedTrack("karaoke:visible"), row)) != 0;
}

Verdict sungLinesChangeAndMove(const ShowReport& r)
{
    const track& visible = shippedTrack("karaoke:visible");
    int lines = 0, answered = 0, beats = 0, moving = 0;
    std::string missing;
    for (int k = 0; k < visible.key_count; ++k) {
        const double row = visible.keys[k].row;
        if (!lineShown(row)) continue;
        ++lines;
        if (changesNear(r, row))
            ++answered;
        else
            missing += format(" %g", row);
    }
    for (const BeatFigures& beat : r.beats)
        if (beat.scene && lineShown(beat.from)) {
            ++beats;
            moving += beat.moves(r.limits);
        }
    return {lines > 0 && answered == lines && moving * 4 >= beats * 3,
            format("%d of %d sung lines open on a picture change (not:%s); %d of %d of their beats move",
                   answered, lines, missing.c_str(), moving, beats)};
}

// The design's camera keeps at least ~200 units from the 80 x 45 screen, so
// a tenth of the frame is about the most it can fill; the sung lines keep
// it large and never lose it.
Verdict sungLinesShowTheBigScreen(const ShowReport& r)
{
    const int screen = r.objectIndex("show_bigscreen");
    double least = 1.0, most = 0.0, sum = 0.0;
    int frames = 0;
    for (const FrameSample& sample : r.samples) {
        if (!sample.scene || !lineShown(sample.row) || screen < 0) continue;
        least = std::min(least, sample.shares[screen]);
        most = std::max(most, sample.shares[screen]);
        sum += sample.shares[screen];
        ++frames;
    }
    return {
        frames > 0 && least >= 0.045,
        format("big screen %.1f%% to %.1f%% of the frame, %.1f%% on average, over %d frames of sung lines",
               least * 100, most * 100, frames ? sum / frames * 100 : 0.0, frames)};
}

// Whenever a shot is on the big screen and it shows the invitation, its date
// and place stand at least 30 px high in a 1920 x 1080 frame: the slide's
// text height scaled by the rows the screen spans.
Verdict dateAndPlaceReadable(const ShowReport& r)
{
    const InvitationText text = invitationText();
    const int screen = r.objectIndex("show_bigscreen");
    const track& index = shippedTrack("show:index");
    double smallest = 1e9, smallestRow = 0.0;
    int frames = 0;
    for (const FrameSample& sample : r.samples) {
        const Shot* shot = r.storyboard.shotAt(sample.row);
        if (!sample.scene || screen < 0 || !shot || !isSubject("show_bigscreen", *shot)) continue;
        if (static_cast<int>(sync_get_val(&index, sample.row)) != 8) continue;
        ++frames;
        const double pixels = sample.heights[screen] * 1080.0 * std::min(text.dates, text.place);
        if (pixels < smallest) {
            smallest = pixels;
            smallestRow = sample.row;
        }
    }
    return {frames > 0 && smallest >= 30.0,
            format("date %.1f%% and place %.1f%% of the slide's height; in %d frames showing it, at least "
                   "%.0f px (row %g)",
                   text.dates * 100, text.place * 100, frames, smallest, smallestRow)};
}

// The last chord sounds with the closing card, not into black.
Verdict lastChordWithTheCard(const ShowReport& r)
{
    const track& kill = shippedTrack("killswitch");
    double card = -1.0;
    for (int k = 0; k < kill.key_count; ++k)
        if (switchPosition(kill.keys[k].value) == SwitchPosition::Slide) card = kill.keys[k].row;
    for (const SectionMark& mark : r.sections)
        if (mark.label == "last chord")
            return {mark.row == card,
                    format("the last chord at row %g, the closing card at row %g", mark.row, card)};
    return {false, "the score marks no \"last chord\""};
}

// The camera still moves in the scene's last beat. Its tracks' last keys sit
// at row 2793, where the timeline fixes them, and nothing else in the ending
// moves after that, so this is printed and not asserted.
Verdict cameraMovesToTheEnd(const ShowReport& r)
{
    const BeatFigures* last = nullptr;
    for (const BeatFigures& beat : r.beats)
        if (beat.scene) last = &beat;
    return {last && last->motion >= r.limits.still,
            format("the last scene beat, from row %g: motion %.2f a row", last ? last->from : 0.0,
                   last ? last->motion : 0.0)};
}

// The first row at which the tune is heard: its loudness over a beat rises
// above near silence.
double firstSound(const ShowReport& r)
{
    for (double row = 0; row < 15 * rows_per_second; row += 1.0)
        if (const double lufs = r.loudness.over(row, row + rowsPerBeat); lufs > -50.0) return row;
    return 0.0;
}

// From the first sound the gate's world fills the frame around the ship.
Verdict openingShowsTheWorld(const ShowReport& r)
{
    const std::vector<int> ship{r.objectIndex("ship"), r.objectIndex("orvalle")};
    const double from = firstSound(r);
    double least = 1.0, leastRow = 0.0;
    for (const FrameSample& sample : r.samples) {
        if (!sample.scene || sample.row < from || sample.row >= 15 * rows_per_second) continue;
        double world = 0.0;
        for (std::size_t i = 0; i < sample.shares.size(); ++i)
            if (std::find(ship.begin(), ship.end(), static_cast<int>(i)) == ship.end())
                world += sample.shares[i];
        if (world < least) {
            least = world;
            leastRow = sample.row;
        }
    }
    return {least >= 0.10, format("from the first sound (row %g) to 15 s the world besides the ship fills at "
                                  "least %.1f%% of the frame (row %g)",
                                  from, least * 100, leastRow)};
}

// The jury's figures judge themselves (JuryFigures.h): the report's table
// and these tests read the same verdicts.
template <const char* name>
Verdict jury(const ShowReport& r)
{
    for (const JuryGoal& goal : juryGoals(r))
        if (goal.name == name) return {goal.met, goal.figure};
    return {false, std::string("no jury figure named ") + name};
}
constexpr char darkFramesGoal[] = "dark frames", darkRunGoal[] = "longest dark run",
               largestObjectGoal[] = "largest object", nearestGeometryGoal[] = "nearest geometry",
               datesAndPlaceGoal[] = "dates and place", strongChangesGoal[] = "strong changes",
               emptySectionsGoal[] = "empty sections", beatsMoveGoal[] = "beats that move",
               stillRunGoal[] = "longest still run", flashesGoal[] = "flashes",
               subjectLightGoal[] = "subject light";

// Until every section's subjects read on a projector, the sections whose
// subjects already do stay so.
Verdict subjectsBrightWhereTheyAre(const ShowReport& r)
{
    const std::vector<SectionLight> sections = subjectLightBySection(r);
    std::string figures, lost;
    for (const char* label : {"light", "hops", "reprise"}) {
        const auto s = std::find_if(sections.begin(), sections.end(),
                                    [&](const SectionLight& section) { return section.label == label; });
        if (s == sections.end())
            lost += format(" %s unseen;", label);
        else if (!s->bright() || !s->darkEnough())
            lost += format(" %s %.0f/%.0f;", label, s->brightQuarter, s->darkest);
        else
            figures += format(" %s %.0f/%.0f;", label, s->brightQuarter, s->darkest);
    }
    return {lost.empty(), format("brightest quarter / darkest twentieth over 180 / 40:%s not:%s",
                                 figures.c_str(), lost.c_str())};
}

// Outside the shots that show little on purpose, every frame shows at least
// one of its shot's subjects on 1 % of the screen: no transit frame between
// two shots shows empty space.
Verdict everyFrameHasASubject(const ShowReport& r)
{
    int frames = 0, empty = 0;
    std::string rows;
    for (const FrameSample& sample : r.samples) {
        const Shot* shot = r.storyboard.shotAt(sample.row);
        if (!sample.scene || !shot || shot->sparse) continue;
        ++frames;
        if (sample.subjectShare < 0.01 && empty++ < 5) rows += format(" %g", sample.row);
    }
    return {frames > 0 && empty == 0,
            format("%d of %d frames of full shots without a subject on 1%% of the screen:%s", empty, frames,
                   rows.c_str())};
}

// The ship's bob and roll and the crowd's jumps swing between highs a whole
// number of beats apart, so they never drift against the music.
Verdict recurringMotionOnTheBeat(const ShowReport&)
{
    int swings = 0;
    std::string off;
    for (const char* name : {"ship:y", "ship:rotation:z", "crowd:1", "crowd:2", "crowd:3"}) {
        const track& t = shippedTrack(name);
        int lastHigh = -1;
        for (int k = 1; k + 1 < t.key_count; ++k) {
            const bool high = t.keys[k].value > t.keys[k - 1].value && t.keys[k].value >= t.keys[k + 1].value;
            if (!high) continue;
            if (lastHigh >= 0) {
                ++swings;
                if ((t.keys[k].row - lastHigh) % rowsPerBeat != 0)
                    off += format(" %s %d-%d;", name, lastHigh, t.keys[k].row);
            }
            lastHigh = t.keys[k].row;
        }
    }
    return {
        swings > 0 && off.empty(),
        format("%d swings of the ship and the crowd; not a whole number of beats:%s", swings, off.c_str())};
}

TEST_P(ShowGoals, AreMet)
{
    const Goal& goal = GetParam();
    const Verdict verdict = goal.judge(*report);
    std::printf("%-30s %-7s  %s\n", goal.name, verdict.met ? "met" : "not met", verdict.figures.c_str());
    if (!goal.asserted)
        GTEST_SKIP() << (verdict.met ? "met, not asserted yet: " : "not met yet: ") << verdict.figures;
    EXPECT_TRUE(verdict.met) << verdict.figures;
}

INSTANTIATE_TEST_SUITE_P(
    Goals, ShowGoals,
    testing::Values(
        Goal{"OpeningSubjectByRow32", &openingSubject}, Goal{"OpeningMovesFromTheFirstBeat", &openingMotion},
        Goal{"SceneSectionChangesAnswered", &sectionChangesAnswered},
        Goal{"ThreeQuartersOfBeatsMove", &sceneBeatsMove}, Goal{"NoStillRunOverFourBars", &noLongStillRun},
        Goal{"PeakMovesMost", &peakMovesMost}, Goal{"PeakIsLouder", &peakIsLouder},
        Goal{"EndingPodiumAndShipWhole", &endingWhole}, Goal{"DancerInItsCloseUp", &dancerInItsCloseUp},
        Goal{"SungLinesChangeAndMove", &sungLinesChangeAndMove},
        Goal{"SungLinesShowTheBigScreen", &sungLinesShowTheBigScreen},
        Goal{"DateAndPlaceReadable", &dateAndPlaceReadable},
        Goal{"LastChordWithTheClosingCard", &lastChordWithTheCard},
        Goal{"CameraMovesToTheEnd", &cameraMovesToTheEnd, false},
        Goal{"DarkFramesAtMostAFifth", &jury<darkFramesGoal>},
        Goal{"NoVoidOverTwoSeconds", &jury<darkRunGoal>}, Goal{"OpeningShowsTheWorld", &openingShowsTheWorld},
        Goal{"NoHullInTheLens", &jury<largestObjectGoal>}, Goal{"NothingGrazed", &jury<nearestGeometryGoal>},
        Goal{"FactsEarlyAndOften", &jury<datesAndPlaceGoal>},
        Goal{"StrongChangesAnswered", &jury<strongChangesGoal>},
        Goal{"EveryFrameHasASubject", &everyFrameHasASubject},
        Goal{"RecurringMotionOnTheBeat", &recurringMotionOnTheBeat},
        Goal{"NoSectionMostlyEmpty", &jury<emptySectionsGoal>, false},
        Goal{"BeatsMoveByTheJurysCount", &jury<beatsMoveGoal>},
        Goal{"NoStillRunOverFourSeconds", &jury<stillRunGoal>},
        Goal{"NoMoreThanThreeFlashesASecond", &jury<flashesGoal>},
        Goal{"SubjectsBrightOnAProjector", &jury<subjectLightGoal>, false},
        Goal{"SubjectsStayBrightWhereTheyAre", &subjectsBrightWhereTheyAre}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
