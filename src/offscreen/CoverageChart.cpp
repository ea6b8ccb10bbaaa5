/*
 * Turns measured rows into a line chart held in a CPU image. A Plot maps a row to an x pixel and a
 * share to a y pixel, and the helpers draw the data through it. Later drawing covers earlier
 * drawing, so the order of calls sets the layers: sparse bands lie under the grid, and the curves
 * and flag marks go on top. The returned Image owns its pixels, so the caller must unload it.
 */
#include "offscreen/CoverageChart.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int width = 2400, height = 640, left = 70, right = 20, top = 50, bottom = 60;
// The margins leave a plot of 2310 by 530 pixels.
constexpr int plotWidth = width - left - right, plotHeight = height - top - bottom;
constexpr double topShare = 1.0;

constexpr Color background{24, 20, 37, 255}, grid{70, 64, 90, 255}, subjectColour{0, 200, 230, 255},
    litColour{250, 200, 40, 255}, flagColour{240, 40, 40, 255}, sparseColour{48, 44, 64, 255},
    sparseLabelColour{150, 144, 170, 255};

// Where rows and shares land in the plot, for the span of rows measured.
struct Plot {
    Image* chart;
    double first;
    double last;

    // Needs last greater than first, as the span is the divisor. For rows 0 to 1024, row 512 lands
    // at 70 + 1155 = 1225.
    int x(double row) const { return left + static_cast<int>((row - first) / (last - first) * plotWidth); }
    // Image y grows downwards, so the share is subtracted from the plot's bottom edge: 0.25 gives
    // 580 - 132 = 448. Shares above 1 are held at the top edge.
    int y(double share) const
    {
        return top + plotHeight - static_cast<int>(std::min(share, topShare) / topShare * plotHeight);
    }
    void horizontal(double share, Color colour) const
    {
        ImageDrawLine(chart, left, y(share), left + plotWidth, y(share), colour);
    }
};

void drawShots(const Plot& plot, const Storyboard& storyboard)
{
    for (const Shot& shot : storyboard.shots()) {
        if (shot.to < plot.first || shot.from > plot.last) continue;
        // A shot that straddles an end of the measured span is cut there, so its band stays inside
        // the plot.
        const int x0 = plot.x(std::max<double>(shot.from, plot.first));
        const int x1 = plot.x(std::min<double>(shot.to, plot.last));
        if (shot.sparse) ImageDrawRectangle(plot.chart, x0, top, x1 - x0, plotHeight, sparseColour);
        ImageDrawLine(plot.chart, x0, top, x0, top + plotHeight, grid);
    }
}

void drawAxes(const Plot& plot)
{
    for (double share = 0.0; share <= topShare + 1e-9; share += 0.25) {
        plot.horizontal(share, grid);
        char label[16];
        // Adding 0.5 before the cast rounds to the nearest percent instead of cutting down.
        std::snprintf(label, sizeof label, "%d%%", static_cast<int>(share * 100 + 0.5));
        ImageDrawText(plot.chart, label, 8, plot.y(share) - 8, 20, RAYWHITE);
    }
    // Integer division rounds the start down to a multiple of 256. With a first row of 300 it
    // starts at 256, which the check below skips, so the first label is 512.
    for (int row = static_cast<int>(plot.first) / 256 * 256; row <= plot.last; row += 256) {
        if (row < plot.first) continue;
        ImageDrawText(plot.chart, std::to_string(row).c_str(), plot.x(row) - 16, top + plotHeight + 8, 20,
                      RAYWHITE);
    }
}

// Blank and slide rows break the curves: there is no scene to measure there.
void drawCurves(const Plot& plot, const std::vector<RowCoverage>& rows)
{
    // Each segment joins a row to the one before it, so a single scene row between two others
    // without a scene leaves no curve.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const RowCoverage& a = rows[i - 1];
        const RowCoverage& b = rows[i];
        if (!a.scene || !b.scene) continue;
        ImageDrawLine(plot.chart, plot.x(a.row), plot.y(a.lit), plot.x(b.row), plot.y(b.lit), litColour);
        ImageDrawLine(plot.chart, plot.x(a.row), plot.y(a.subjectShare), plot.x(b.row),
                      plot.y(b.subjectShare), subjectColour);
    }
}

void drawFlags(const Plot& plot, const std::vector<RowCoverage>& rows)
{
    for (const RowCoverage& row : rows)
        if (!row.flags.empty())
            ImageDrawRectangle(plot.chart, plot.x(row.row) - 1, top + plotHeight - 12, 3, 12, flagColour);
}

void drawLegend(Image& chart)
{
    ImageDrawText(&chart, "subject share of the screen", left, 14, 20, subjectColour);
    ImageDrawText(&chart, "lit share", left + 360, 14, 20, litColour);
    ImageDrawText(&chart, "flagged row", left + 520, 14, 20, flagColour);
    ImageDrawText(&chart, "sparse shot", left + 700, 14, 20, sparseLabelColour);
    ImageDrawText(&chart, "row", width - right - 40, height - 28, 20, RAYWHITE);
}

}  // namespace

Image drawCoverageChart(const std::vector<RowCoverage>& rows, const Storyboard& storyboard,
                        const CoverageLimits& limits)
{
    Image chart = GenImageColor(width, height, background);
    if (rows.empty()) return chart;

    const double first = rows.front().row;
    // The rows must be in ascending order, since the first and last give the span. Keeping the
    // span at least one row wide avoids a division by zero in Plot::x when only one row was
    // measured.
    const Plot plot{&chart, first, std::max(rows.back().row, first + 1.0)};
    drawShots(plot, storyboard);
    drawAxes(plot);
    plot.horizontal(limits.subjectShare, subjectColour);
    plot.horizontal(limits.litShare, litColour);
    drawCurves(plot, rows);
    drawFlags(plot, rows);
    drawLegend(chart);
    return chart;
}
