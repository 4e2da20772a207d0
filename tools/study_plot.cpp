/*
 * Builds two SVG pages as strings: one setting's histogram with its outcome bars, or the outcome
 * bars of a whole sweep. Both begin with open(), which leaves the svg element for them to close,
 * and both draw a plan's shares with sharesBar. For one setting, the filtered plan list fixes the
 * order: the figures and the histogram counts are vectors parallel to it, and one index picks the
 * same plan in each. The SvgText passes from helper to helper, and since later elements paint over
 * earlier ones, the order of the calls matters.
 */
#include "study_plot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "svg_text.h"

namespace veltrix::replay {

namespace {

constexpr double LEFT = 90;
constexpr double WIDTH = 640;
constexpr double RIGHT_MARGIN = 30;
constexpr double LEGEND_TOP = 58;
constexpr double HISTOGRAM_TOP = 108;
constexpr double HISTOGRAM_HEIGHT = 300;
constexpr double BAR_HEIGHT = 22;
constexpr double BAR_GAP = 10;
// At 64 bins across WIDTH, a bin is 10 px wide.
constexpr std::size_t MOST_BINS = 64;
// By DEFAULT_PLANS: a plan keeps its colour whichever plans are drawn.
constexpr std::array<std::string_view, analysis::DEFAULT_PLANS.size()> PLAN_COLOURS{"#2e86c1",
                                                                                    "#e67e22"};

// The plan must be one of DEFAULT_PLANS: its position there is the index into the colours, and for
// another plan that index would fall past the table. Callers pass plans filtered by plottedPlans.
std::string_view colourOf(StakePlan plan) {
    return PLAN_COLOURS[static_cast<std::size_t>(std::ranges::find(analysis::DEFAULT_PLANS, plan) -
                                                 analysis::DEFAULT_PLANS.begin())];
}

// One segment of an outcome bar; the name serves both as the SVG class and as the start of the
// label.
struct Share {
    std::string_view name;
    std::string_view colour;
    std::uint64_t count;
};

std::string decimal(std::int64_t value) {
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A whole of 0 gives "0.0 %" instead of a division by zero. Each share is rounded by itself, so
// three equal ones read 33.3 % and add up to 99.9.
std::string percent(std::uint64_t part, std::uint64_t whole) {
    char digits[32];
    const double value =
        whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value,
                                             std::chars_format::fixed, 1)
                                   .ptr) +
           " %";
}

// What was studied, on a line of its own under the heading: with a bankroll of 2^40 it is
// longer than a 16-point heading can hold on the page.
std::string titleText(const StudyTitle& title) {
    std::string text = decimal(static_cast<std::int64_t>(title.sessions)) +
                       (title.sessions == 1 ? " session" : " sessions") + " of " +
                       decimal(title.rules.spins) +
                       (title.random ? " random spins" : " recorded spins") + ", bankroll " +
                       decimal(title.rules.bankroll) + ", goal ";
    // A goal of zero or less is shown as "none".
    text += title.rules.goal > 0 ? decimal(title.rules.goal) : std::string("none");
    return text;
}

// The title goes into the markup unescaped; titleText makes it from numbers and fixed words, with
// no '&' or '<'.
void open(SvgText& out, double width, double height, std::string_view title) {
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << LEFT << "\" y=\"26\" font-size=\"16\" font-weight=\"bold\">"
        << "veltrix-replay --sessions</text>\n<text x=\"" << LEFT << "\" y=\"44\">" << title
        << "</text>\n";
}

// A bar of the three outcome shares of a plan, with its label on the left.
void sharesBar(SvgText& out, double left, double width, double y, double height,
               std::string_view label, const PlanFigures& f) {
    // A text's y is its baseline: 4 px below the middle of the bar centres 12 px letters by eye.
    out << "<text x=\"" << left - 8 << "\" y=\"" << y + height / 2 + 4 << "\" text-anchor=\"end\">"
        << label << "</text>\n";
    const std::array<Share, 3> shares{
        {{"goal", "#1e8449", f.goal}, {"ruin", "#c0392b", f.ruin}, {"time", "#95a5a6", f.time}}};
    double x = left;
    for (const Share& share : shares) {
        // Without sessions the quotient would be 0/0 and put "nan" in the markup. Otherwise 250 of
        // 1000 sessions on a bar of 640 px take 160 px, enough for "goal 25.0 %", whose 11
        // characters ask for 85.
        const double w = f.sessions == 0 ? 0.0
                                         : width * static_cast<double>(share.count) /
                                               static_cast<double>(f.sessions);
        out << "<rect class=\"" << share.name << "\" x=\"" << x << "\" y=\"" << y << "\" width=\""
            << w << "\" height=\"" << height << "\" fill=\"" << share.colour << "\"/>\n";
        const std::string text = std::string(share.name) + ' ' + percent(share.count, f.sessions);
        // About 7 px a character at 12 px sans-serif: a label is drawn only where it fits whole.
        if (w >= 8 + 7 * static_cast<double>(text.size())) {
            out << "<text x=\"" << x + 4 << "\" y=\"" << y + height / 2 + 4 << "\" fill=\"white\">"
                << text << "</text>\n";
        }
        // Moves on even when the label was left out, so the segments always join end to end.
        x += w;
    }
}

// The plans' final net results in the same bins.
struct Histogram {
    analysis::HistogramBins bins;
    std::vector<std::vector<std::uint64_t>> counts;  // by plotted plan
    // Starts at 1 because bar heights are divided by it, also when there are no results.
    std::uint64_t tallest = 1;
};

// Takes two passes: the bins must span the results of all the plans before any plan is counted, or
// the overlaid bars would not share their edges.
Histogram histogramOf(const analysis::StudyResult& result, std::span<const StakePlan> plans) {
    Amount low = 0, high = 0;
    // Marks that low and high hold a real result. Without it their initial 0 would join the range,
    // and nets of 300 to 500 would be binned from 0.
    bool any = false;
    for (const StakePlan plan : plans) {
        for (const Amount net : result.of(plan).nets()) {
            low = any ? std::min(low, net) : net;
            high = any ? std::max(high, net) : net;
            any = true;
        }
    }
    Histogram histogram;
    histogram.bins = analysis::histogramBins(low, high, MOST_BINS);
    for (const StakePlan plan : plans) {
        histogram.counts.push_back(
            analysis::histogramCounts(histogram.bins, result.of(plan).nets()));
        // One maximum over all the plans keeps their bars on the same vertical scale.
        for (const std::uint64_t count : histogram.counts.back())
            histogram.tallest = std::max(histogram.tallest, count);
    }
    return histogram;
}

// A line per plan with its median and 5th percentile.
void drawLegend(SvgText& out, std::span<const StakePlan> plans,
                const std::vector<PlanFigures>& figures) {
    for (std::size_t at = 0; at < plans.size(); ++at) {
        // Two plans put their rows at 58 and 76, the last box ending at 90. A third would reach
        // HISTOGRAM_TOP at 108.
        const double y = LEGEND_TOP + 18.0 * static_cast<double>(at);
        out << "<rect x=\"" << LEFT << "\" y=\"" << y << "\" width=\"14\" height=\"14\" fill=\""
            << colourOf(plans[at]) << "\" fill-opacity=\"0.6\"/>\n<text x=\"" << LEFT + 20
            << "\" y=\"" << y + 11 << "\">" << analysis::planName(plans[at]) << ": median net "
            << decimal(figures[at].netMedian) << ", 5 % at or below " << decimal(figures[at].netP05)
            << "</text>\n";
    }
}

// The plans' bars in each bin, overlaid and half transparent, then the axes: the count at the
// top, net results at a few bin edges.
void drawHistogram(SvgText& out, std::span<const StakePlan> plans, const Histogram& histogram,
                   double bottom) {
    const analysis::HistogramBins& bins = histogram.bins;
    // Relies on at least one bin.
    const double binWidth = WIDTH / static_cast<double>(bins.count);
    for (std::size_t at = 0; at < plans.size(); ++at) {
        for (std::size_t bin = 0; bin < bins.count; ++bin) {
            const std::uint64_t count = histogram.counts[at][bin];
            if (count == 0) continue;
            // The tallest bin of any plan fills the full 300 px; with a tallest of 200, a count of
            // 50 gives 75.
            const double h = HISTOGRAM_HEIGHT * static_cast<double>(count) /
                             static_cast<double>(histogram.tallest);
            out << "<rect class=\"" << analysis::planName(plans[at]) << "\" x=\""
                << LEFT + binWidth * static_cast<double>(bin) << "\" y=\"" << bottom - h
                << "\" width=\"" << binWidth << "\" height=\"" << h << "\" fill=\""
                << colourOf(plans[at]) << "\" fill-opacity=\"0.6\"/>\n";
        }
    }
    out << "<line x1=\"" << LEFT << "\" y1=\"" << bottom << "\" x2=\"" << LEFT + WIDTH << "\" y2=\""
        << bottom << "\" stroke=\"black\"/>\n<line x1=\"" << LEFT << "\" y1=\"" << HISTOGRAM_TOP
        << "\" x2=\"" << LEFT << "\" y2=\"" << bottom << "\" stroke=\"black\"/>\n<text x=\""
        << LEFT - 6 << "\" y=\"" << HISTOGRAM_TOP + 4 << "\" text-anchor=\"end\">"
        << decimal(static_cast<std::int64_t>(histogram.tallest)) << "</text>\n<text x=\""
        << LEFT - 6 << "\" y=\"" << bottom << "\" text-anchor=\"end\">0</text>\n";
    // Aims at about eight steps: 64 bins are labelled at every 8th edge, 20 bins at every 2nd.
    // Below 8 bins the division gives 0, and without the minimum of 1 the loop would never
    // advance.
    const std::size_t labelEvery = std::max<std::size_t>(1, bins.count / 8);
    // There is one more edge than bins, hence <=. The right end gets a label only where the step
    // divides the count: with 50 bins the step is 6 and the last label stands at edge 48.
    for (std::size_t edge = 0; edge <= bins.count; edge += labelEvery) {
        const double x = LEFT + binWidth * static_cast<double>(edge);
        out << "<line x1=\"" << x << "\" y1=\"" << bottom << "\" x2=\"" << x << "\" y2=\""
            << bottom + 5 << "\" stroke=\"black\"/>\n<text x=\"" << x << "\" y=\"" << bottom + 18
            << "\" text-anchor=\"middle\">"
            << decimal(bins.low + bins.width * static_cast<Amount>(edge)) << "</text>\n";
    }
    out << "<text x=\"" << LEFT + WIDTH / 2 << "\" y=\"" << bottom + 36
        << "\" text-anchor=\"middle\">final net result, units (sessions per bin of "
        << decimal(bins.width) << ")</text>\n";
}

}  // namespace

std::vector<StakePlan> plottedPlans(std::span<const StakePlan> plans) {
    std::vector<StakePlan> plotted;
    std::ranges::copy_if(plans, std::back_inserter(plotted), isPlottedPlan);
    return plotted;
}

std::string studyPlotSvg(const StudyTitle& title, const analysis::StudyResult& result) {
    const std::vector<StakePlan> plans = plottedPlans(result.order);
    const double bottom = HISTOGRAM_TOP + HISTOGRAM_HEIGHT;
    const double barsTop = bottom + 50;
    // Room for one bar and gap per plan, then 50 px for the closing note. With two plans the bars
    // start at 458 and the page is 572 high.
    const double height = barsTop + static_cast<double>(plans.size()) * (BAR_HEIGHT + BAR_GAP) + 50;
    SvgText out;
    open(out, LEFT + WIDTH + RIGHT_MARGIN, height, titleText(title));
    // Filled in the order of plans, since the legend and the bars below look figures up by the
    // plan's index.
    std::vector<PlanFigures> figures;
    for (const StakePlan plan : plans) figures.push_back(result.of(plan).figures());
    drawLegend(out, plans, figures);
    drawHistogram(out, plans, histogramOf(result, plans), bottom);
    for (std::size_t at = 0; at < plans.size(); ++at) {
        sharesBar(out, LEFT, WIDTH, barsTop + (BAR_HEIGHT + BAR_GAP) * static_cast<double>(at),
                  BAR_HEIGHT, analysis::planName(plans[at]), figures[at]);
    }
    out << "<text x=\"" << LEFT << "\" y=\"" << height - 20
        << "\">outcome shares: goal (green), ruin (red), time (grey)</text>\n</svg>\n";
    return out.take();
}

// Each setting's figures must have an entry for every one of the plans, in the same order: they
// are read by the plan's index, with no check of the size.
std::string studySweepPlotSvg(const StudyTitle& title, std::span<const StakePlan> plans,
                              const std::vector<SettingShares>& shares) {
    constexpr double labels = 200;  // "imbattibile rid 13, system" fits
    constexpr double row = 14;
    constexpr double top = 72;
    // The bars start at 200 instead of LEFT, to make room for longer labels, and give up as much
    // width: 530 px, ending at 730 like the histogram.
    const double width = LEFT + WIDTH - labels;  // the page as wide as the single chart's
    // Must match the steps of y in the loop below: a row per plan and 8 px after each setting. Two
    // plans make 36 px a setting, so ten settings need 72 + 360 + 50 = 482.
    const double height =
        top + (static_cast<double>(plans.size()) * row + 8) * static_cast<double>(shares.size()) +
        50;
    SvgText out;
    open(out, LEFT + WIDTH + RIGHT_MARGIN, height, titleText(title));
    double y = top;
    for (const SettingShares& setting : shares) {
        for (std::size_t at = 0; at < plans.size(); ++at) {
            const std::string label = analysis::settingName(setting.setting) + ", " +
                                      std::string(analysis::planName(plans[at]));
            // Two pixels less than the row keep neighbouring bars apart.
            sharesBar(out, labels, width, y, row - 2, label, setting.figures[at]);
            y += row;
        }
        y += 8;
    }
    out << "<text x=\"" << labels << "\" y=\"" << height - 20
        << "\">outcome shares: goal (green), ruin (red), time (grey)</text>\n</svg>\n";
    return out.take();
}

}  // namespace veltrix::replay
