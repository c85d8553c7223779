// The balance chart: three panels over the stages won, one line for each run.
#include "playtest/campaign.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace bw::playtest {
namespace {

// The plot is 720 - 64 - 150 = 506 wide. The right margin holds the legend, the left one the axis
// values.
constexpr double kWidth = 720, kPanelHeight = 200, kLeft = 64, kRight = 150, kTop = 40, kGap = 46;
// Colours repeat after six runs and dashes after four, so a pair of both comes back only with the
// thirteenth run.
constexpr const char* kColours[] = {"#c0392b", "#2471a3", "#1e8449", "#b9770e", "#7d3c98", "#566573"};
/// Runs that take the same road lie on each other: each has its own dashes, so that all of them show.
constexpr const char* kDashes[] = {"none", "9 5", "3 4", "12 3 3 3"};

// value is a plain function pointer, so the lambdas in kPanels must not capture anything.
struct Panel {
    const char* title;
    double (*value)(const StageWon&);
};

// The height of the picture follows from the number of entries, so a panel can be added here
// alone.
constexpr Panel kPanels[] = {
    {"hero level", [](const StageWon& won) { return static_cast<double>(won.level); }},
    {"level of the gear worn (sum of nine slots)", [](const StageWon& won) { return won.gearLevel; }},
    {"game time (hours)", [](const StageWon& won) { return won.minutes / 60; }},
};

/// A round top for an axis, whose quarters are round too: 1, 2, 4, 6 or 8 times a power of ten.
double niceTop(double value) {
    // log10 has no finite result here. The 1 also keeps yOf from dividing by zero when no stage
    // was won.
    if (value <= 0) return 1;
    const double power = std::pow(10, std::floor(std::log10(value)));
    // For 37 the power is 10 and the first step to reach it is 4, so the axis ends at 40 with
    // quarters of 10. For 85 it takes the step of 10 and ends at 100.
    for (const double step : {1.0, 2.0, 4.0, 6.0, 8.0, 10.0}) {
        if (step * power >= value) return step * power;
    }
    return 10 * power;
}

}  // namespace

// With no runs, or none that won a stage, the result is still a complete picture with empty
// panels.
std::string balanceChart(const std::vector<ChartRun>& runs) {
    int lastStage = 1;
    for (const ChartRun& run : runs) {
        for (const StageWon& won : run.won) lastStage = std::max(lastStage, won.stage);
    }
    const double plotWidth = kWidth - kLeft - kRight;
    // Three panels give 40 + 3 * 246 + 10 = 788.
    const double height = kTop + std::size(kPanels) * (kPanelHeight + kGap) + 10;
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
        "fill=\"#fdfaf3\"/>\n"
        "<text x=\"{2}\" y=\"22\" font-size=\"15\" font-weight=\"bold\">By stage won</text>\n",
        kWidth, height, kLeft);
    // Stage 1 lies on the left edge and the last stage on the right; with 11 stages, stage 6 is at
    // 64 + 506 * 0.5 = 317. A lone stage goes in the middle, as the division would be by zero.
    const auto xOf = [&](int stage) {
        return kLeft + plotWidth * (lastStage > 1 ? (stage - 1.0) / (lastStage - 1.0) : 0.5);
    };

    for (std::size_t p = 0; p < std::size(kPanels); ++p) {
        const Panel& panel = kPanels[p];
        // The extra 14 make room for the panel's title, written 8 above the frame. The frames
        // start at 54, 300 and 546.
        const double top = kTop + static_cast<double>(p) * (kPanelHeight + kGap) + 14;
        // One maximum over all runs, so that their lines share a scale and can be compared.
        double highest = 0;
        for (const ChartRun& run : runs) {
            for (const StageWon& won : run.won) highest = std::max(highest, panel.value(won));
        }
        const double yTop = niceTop(highest);
        // SVG's y grows downwards, hence the 1 - : 0 lies on the bottom edge and yTop on the top
        // one.
        const auto yOf = [&](double value) { return top + kPanelHeight * (1 - value / yTop); };

        svg += fmt::format("<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{}</text>\n", kLeft, top - 8,
                           panel.title);
        svg += fmt::format(
            "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n", kLeft,
            top, plotWidth, kPanelHeight);
        // Five lines, both edges included: a top of 40 is marked 0, 10, 20, 30 and 40.
        for (int tick = 0; tick <= 4; ++tick) {
            const double value = yTop * tick / 4;
            svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#ddd\"/>"
                               "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5:g}</text>\n",
                               kLeft, kLeft + plotWidth, yOf(value), kLeft - 6, yOf(value) + 4, value);
        }
        for (int stage = 1; stage <= lastStage; ++stage) {
            // Labels stand at 1, 5, 10, 15 and so on, to keep them from running together.
            if (stage != 1 && stage % 5 != 0) continue;
            svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{}</text>\n",
                               xOf(stage), top + kPanelHeight + 15, stage);
        }
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const char* colour = kColours[r % std::size(kColours)];
            std::string points;
            // Points are joined in the order of won and placed by stage number, so that list
            // should rise by stage.
            for (const StageWon& won : runs[r].won)
                points += fmt::format("{:.1f},{:.1f} ", xOf(won.stage), yOf(panel.value(won)));
            const char* dashes = kDashes[r % std::size(kDashes)];
            svg += fmt::format(
                "<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" stroke-dasharray=\"{}\" "
                "points=\"{}\"/>\n",
                colour, dashes, points);
            // The legend is drawn once, beside the first panel, 18 down for each run; colour and
            // dashes are the same in all panels.
            if (p == 0) {
                const double y = top + 16 + static_cast<double>(r) * 18;
                svg += fmt::format("<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
                                   "stroke-width=\"3\" stroke-dasharray=\"{7}\"/>"
                                   "<text x=\"{4}\" y=\"{5:.1f}\">{6}</text>\n",
                                   kLeft + plotWidth + 12, kLeft + plotWidth + 40, y, colour,
                                   kLeft + plotWidth + 46, y + 4, runs[r].name, dashes);
            }
        }
    }
    svg += "<text x=\"" + fmt::format("{}", kLeft + plotWidth / 2) + "\" y=\"" +
           fmt::format("{}", height - 4) + "\" text-anchor=\"middle\">stage</text>\n</svg>\n";
    return svg;
}

}  // namespace bw::playtest
