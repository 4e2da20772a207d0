#pragma once
// The RISK tab's histogram: the final net results of a study's sessions, the system's and the
// flat plan's overlaid on the same whole-unit bins, with the lowest and highest result and the
// zero marked below. Painted with QPainter from counts made once per study; its accessible
// description says the same in words.

#include <QColor>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

#include "session_study.h"

namespace veltrix::window {

class StudyHistogram final : public QWidget {
    Q_OBJECT

  public:
    static constexpr std::size_t BINS_MAX = 48;

    explicit StudyHistogram(QWidget* parent = nullptr);

    // The study's final net results, by plan; none clears the histogram.
    void setStudy(const analysis::StudyResult* study);
    const analysis::HistogramBins& bins() const { return bins_; }
    // Sessions in each bin, by plan of DEFAULT_PLANS.
    const std::array<std::vector<std::uint64_t>, analysis::DEFAULT_PLANS.size()>& counts() const {
        return counts_;
    }
    // The histogram in words; also the widget's accessible description.
    QString summary() const { return summary_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    analysis::HistogramBins bins_;
    Amount lowest_ = 0, highest_ = 0;  // of every plan's results
    std::array<std::vector<std::uint64_t>, analysis::DEFAULT_PLANS.size()> counts_;
    QString summary_;
};

}  // namespace veltrix::window
