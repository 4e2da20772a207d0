#pragma once
// The RISK tab's histogram: the final net results of a study's sessions, the system's filled and
// each other plan shown outlined over them in its colour, on the same whole-unit bins, with the
// lowest and highest result and the zero marked below. Painted with QPainter from counts made once
// per study; its accessible description says the same in words.

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "session_study.h"

namespace veltrix::window {

class StudyHistogram final : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::size_t BINS_MAX = 48;

    explicit StudyHistogram(QWidget* parent = nullptr);

    // The study's final net results of `plans`, the system first, each a plan the study ran;
    // no study clears the histogram.
    void setStudy(const analysis::StudyResult* study,
                  const std::vector<analysis::StakePlan>& plans = {analysis::StakePlan::SYSTEM});
    const analysis::HistogramBins& bins() const { return bins_; }
    const std::vector<analysis::StakePlan>& plans() const { return plans_; }
    // Sessions in each bin, by plan shown; none without a study.
    const std::vector<std::vector<std::uint64_t>>& counts() const { return counts_; }
    // The histogram in words; also the widget's accessible description.
    QString summary() const { return summary_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    analysis::HistogramBins bins_;
    Amount lowest_ = 0, highest_ = 0;  // of every plan's results
    std::vector<analysis::StakePlan> plans_;
    std::vector<std::vector<std::uint64_t>> counts_;
    QString summary_;
};

}  // namespace veltrix::window
