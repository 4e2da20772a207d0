// The rows a study prints: a CSV row, or a Markdown row, per setting and stake plan, and the notes
// on rows whose sampled mean the law of the game contradicts.

#include <string>
#include <utility>
#include <vector>

#include "figure_text.h"
#include "session_study.h"

namespace veltrix::analysis {

namespace {

// The cells of a row, in the order of STUDY_CSV_HEADER.
std::vector<std::string> cellsOf(const SweepSetting& setting, StakePlan plan,
                                 const PlanFigures& figures) {
    PlanFigureTexts t = figureTexts(figures);
    return {std::string(progressionName(setting.progression)),
            wholeText(std::int64_t{setting.rid}),
            std::string(planName(plan)),
            std::move(t.sessions),
            std::move(t.goal),
            std::move(t.ruin),
            std::move(t.time),
            std::move(t.pGoal),
            std::move(t.pGoalLow),
            std::move(t.pGoalHigh),
            std::move(t.pRuin),
            std::move(t.pRuinLow),
            std::move(t.pRuinHigh),
            std::move(t.meanNet),
            std::move(t.meanNetLow),
            std::move(t.meanNetHigh),
            std::move(t.netP05),
            std::move(t.netMedian),
            std::move(t.netP95),
            std::move(t.meanSpins),
            std::move(t.meanTurnover),
            std::move(t.netPercent),
            std::move(t.meanDrawdown),
            std::move(t.drawdownP95),
            std::move(t.largestStake),
            std::move(t.lawMeanNet)};
}

std::string joined(const std::vector<std::string>& cells, std::string_view before,
                   std::string_view between, std::string_view after) {
    std::string line(before);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += between;
        line += cells[i];
    }
    line += after;
    return line;
}

}  // namespace

PlanFigureTexts figureTexts(const PlanFigures& f) {
    // Shares with four decimals, sums and means of units with two, the percentage with three.
    return {wholeText(f.sessions),
            wholeText(f.goal),
            wholeText(f.ruin),
            wholeText(f.time),
            fixedText(f.pGoal.p, 4),
            fixedText(f.pGoal.low, 4),
            fixedText(f.pGoal.high, 4),
            fixedText(f.pRuin.p, 4),
            fixedText(f.pRuin.low, 4),
            fixedText(f.pRuin.high, 4),
            fixedText(f.pTime.p, 4),
            fixedText(f.pTime.low, 4),
            fixedText(f.pTime.high, 4),
            fixedText(f.meanNet, 2),
            fixedText(f.meanNetLow, 2),
            fixedText(f.meanNetHigh, 2),
            wholeText(f.netP05),
            wholeText(f.netMedian),
            wholeText(f.netP95),
            fixedText(f.meanSpins, 2),
            fixedText(f.meanTurnover, 2),
            f.netPercent ? fixedText(*f.netPercent, 3) : std::string(),
            fixedText(f.meanDrawdown, 2),
            wholeText(f.drawdownP95),
            wholeText(f.largestStake),
            fixedText(f.lawMeanNet, 2)};
}

std::vector<PlanRow> planRows(const StudyResult& result) {
    std::vector<PlanRow> rows;
    rows.reserve(result.order.size());
    for (const StakePlan plan : result.order) rows.push_back({plan, result.of(plan).figures()});
    return rows;
}

std::string studyCsvRows(const SweepSetting& setting, std::span<const PlanRow> rows) {
    std::string text;
    for (const PlanRow& row : rows)
        text += joined(cellsOf(setting, row.plan, row.figures), "", ",", "\n");
    return text;
}

std::string studyMarkdownHeader() {
    std::string_view names = STUDY_CSV_HEADER.substr(0, STUDY_CSV_HEADER.size() - 1);
    std::vector<std::string> cells, rule;
    for (std::size_t comma = names.find(','); !names.empty(); comma = names.find(',')) {
        cells.emplace_back(names.substr(0, comma));
        // Text columns to the left, figures to the right.
        rule.emplace_back(cells.size() == 1 || cells.size() == 3 ? "---" : "---:");
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return joined(cells, "| ", " | ", " |\n") + joined(rule, "|", "|", "|\n");
}

std::string studyMarkdownRows(const SweepSetting& setting, std::span<const PlanRow> rows) {
    std::string text;
    for (const PlanRow& row : rows) {
        std::vector<std::string> cells = cellsOf(setting, row.plan, row.figures);
        for (std::string& cell : cells) {
            if (cell.empty()) cell = "-";  // no percentage: nothing was staked
        }
        text += joined(cells, "| ", " | ", " |\n");
    }
    return text;
}

std::string studyMarkdownNotes(const SweepSetting& setting, std::span<const PlanRow> rows) {
    std::string text;
    for (const PlanRow& row : rows) {
        if (const std::optional<std::string> warning = lawWarning(row.figures)) {
            text += "- " + std::string(progressionName(setting.progression)) + " rid " +
                    wholeText(std::int64_t{setting.rid}) + ", " + std::string(planName(row.plan)) +
                    ": " + *warning + "\n";
        }
    }
    return text;
}

std::optional<std::string> lawWarning(const PlanFigures& figures) {
    // Only below the interval: the sampled mean is then kinder than the game, the heavy tail of
    // rare large losses unsampled. Above it, the sessions drew more losses than their share,
    // which these words would misstate.
    if (figures.sessions == 0 || figures.lawMeanNet >= figures.meanNetLow) return std::nullopt;
    return lawWarningText(fixedText(figures.lawMeanNet, 2));
}

std::string lawWarningText(std::string_view lawMeans) {
    return "the sampled mean leaves out rare large losses: by the law of the game the mean is "
           "about " +
           std::string(lawMeans) + "; run more sessions";
}

}  // namespace veltrix::analysis
