#pragma once
// The RISK tab's histogram: the final net results of a study's sessions, the system's and the
// plan shown beside it overlaid on the same whole-unit bins, with the lowest and highest result and
// the zero marked below. Painted with QPainter from counts made once per study; its accessible
// description says the same in words.

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "session_study.h"

namespace veltrix::window {

class StudyHistogram final : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::size_t BINS_MAX = 48;

    explicit StudyHistogram(QWidget* parent = nullptr);

    // The study's final net results of the system and of `beside`, a plan the study ran (none:
    // the system's alone); no study clears the histogram.
    void setStudy(const analysis::StudyResult* study,
                  std::optional<analysis::StakePlan> beside = std::nullopt);
    const analysis::HistogramBins& bins() const { return bins_; }
    // Sessions in each bin: the system's, then the plan's beside it (empty without one).
    const std::array<std::vector<std::uint64_t>, 2>& counts() const { return counts_; }
    // The histogram in words; also the widget's accessible description.
    QString summary() const { return summary_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    analysis::HistogramBins bins_;
    Amount lowest_ = 0, highest_ = 0;  // of every plan's results
    std::array<analysis::StakePlan, 2> plans_{analysis::StakePlan::SYSTEM,
                                              analysis::StakePlan::FLAT};
    std::array<std::vector<std::uint64_t>, 2> counts_;
    QString summary_;
};

}  // namespace veltrix::window
