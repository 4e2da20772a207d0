#pragma once
// The STATS tab (TabSheet6): what the wheel did, apart from any system. The 37 numbers on the
// table's own layout, each shaded by its z and showing how long it has been away, the longest
// absences ringed; the dozens, columns and sides likewise; the runs of each pair against what
// chance gives; the tests' p-values and the verdict on one line, the whole report one key away.
//
//   spins --(only while the tab is in sight)--> WheelStats --> wheelTests --> the cells
//                                                  |
//             familySetup --> runFamily on a WorkerRun's thread --> p_family, the verdict
//
// The statistics count every spin of the session, across RESET. Undo, redo, Open and restore
// count them anew, when the tab is next in sight: a hidden tab costs a spin nothing.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "controls/session_page.h"
#include "wheel_tests.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace veltrix::window {

class FittedLabel;
class FittedProgressBar;
class PageScale;
class StatsKey;
class StatsRunsTable;
class WorkerRun;

class StatsPage final : public SessionPage {
    Q_OBJECT

  public:
    static constexpr std::size_t GROUP_KEYS = analysis::GROUPS - analysis::FIRST_DOZEN;
    // A page of `clientArea`, the tab widget, which holds it at `designedClientArea` at
    // scale 1 (page_scale.h).
    StatsPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table);
    ~StatsPage() override;

    void setTable(const Table* table) override;
    void spinAdded(const CarnetRow& row) override;
    void sessionShown(bool sameSession) override;
    std::vector<QWidget*> tabChain() const override;
    QWidget* firstFocus() const override;

    // The seed of the fair-wheel replicates, as veltrix-replay --stats --seed takes it.
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    // While the replicates of the hottest number's and sector's p_family run.
    bool familyRunning() const;
    // The report the details show: every table and the verdict.
    QString detailsText();

    // "this wheel, all evenings": the statistics over the spins of every evening of the wheel
    // played (the archive's wheelSpins) rather than the session's. The window hands the spins
    // when the switch is ticked and again when they change; it stays off, and says why, while
    // there is no archive.
    void setWheelSpins(const std::vector<std::int8_t>& spins);
    void setWheelSpinsAvailable(bool available);
    bool wheelSpinsShown() const;

  signals:
    void problem(const QString& text);
    // The player ticked or cleared "this wheel, all evenings".
    void wheelSpinsChosen(bool on);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createKeys();
    void createFooter();
    void nameControls();

    // Counts the spins not yet counted and shows everything anew, if the tab is in sight.
    void refresh();
    void forget();
    void showNumbers();
    void showGroups();
    void showLegend(std::uint64_t yardstick, std::uint64_t longest, std::uint64_t sessionYardstick);
    void showTests(const analysis::WheelTests& tests);
    analysis::FamilySetup wantedFamily() const;
    const std::optional<analysis::FamilyResult>& currentFamily() const;
    void startFamily();
    void familyEnded(bool cancelled, const QString& error);
    void cancelClick();
    // StatsCancel: Cancel while the replicates run, Draw once they were cancelled.
    void showFamilyButton();
    void detailsClick();

    const Table* table_;
    analysis::WheelStats stats_;
    std::size_t counted_ = 0;  // the session's spins in stats_
    std::vector<std::int32_t> wheelSpins_;
    bool countsWheel_ = false;  // stats_ holds wheelSpins_, not the session's
    bool stale_ = true;         // spins came or went while the tab was hidden
    std::uint64_t seed_ = 0;
    std::vector<analysis::PowerRow> power_;  // DETAILS' power of the tests

    std::array<StatsKey*, analysis::POCKETS> numberKeys_{};  // StatsNumber0..StatsNumber36
    std::array<StatsKey*, GROUP_KEYS> groupKeys_{};          // StatsD1, .., StatsC3, StatsR, ..
    std::unique_ptr<StatsRunsTable> runs_;                   // StatsRuns{row}_{column}
    FittedLabel* legend_ = nullptr;                          // StatsLegend
    FittedLabel* testsLine_ = nullptr;                       // StatsTests
    FittedLabel* verdict_ = nullptr;                         // StatsVerdict
    FittedProgressBar* progress_ = nullptr;                  // StatsProgress
    QPushButton* detailsButton_ = nullptr;                   // StatsDetails
    QPushButton* cancelButton_ = nullptr;                    // StatsCancel
    QCheckBox* wheelSwitch_ = nullptr;                       // StatsWheelSpins

    // The replicates: the latest finished result, and the setup of the one running.
    PageScale* scale_ = nullptr;
    WorkerRun* family_ = nullptr;
    QTimer* refreshSoon_ = nullptr;  // a burst of spins is shown once
    QTimer* familyDelay_ = nullptr;  // and starts one run of replicates, after it
    std::shared_ptr<std::optional<analysis::FamilyResult>> running_;
    std::optional<analysis::FamilySetup> runningFor_;
    std::optional<analysis::FamilyResult> familyResult_;
    std::optional<analysis::FamilySetup> cancelledFor_;  // the player stopped it: not again
};

}  // namespace veltrix::window
