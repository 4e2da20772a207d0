#pragma once
// What the core alone makes of a run of spins: the texts a faithful window must show. Used to
// check the window against the core over long random runs, where hand-made expectations are
// out of reach.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "advice.h"
#include "engine.h"
#include "table_settings.h"

namespace veltrix::window::test {

struct ReferenceRun {
    QList<QStringList> carnetRows;                  // columns 0..18 of every row
    std::array<QStringList, CHANCE_PAIRS> history;  // Memo3, Memo4, Memo5
    StakeBoxes lastStakes;
    QStringList alerts;  // in the order they were raised
};

// A table without a window: an engine, the settings of the controls, and what was shown.
class ReferenceTable {
  public:
    explicit ReferenceTable(const TableSettings& settings);
    ~ReferenceTable();

    void spin(std::int32_t n);
    void spins(const std::vector<std::int32_t>& numbers);
    // As the progression menu does: the progression, and the track bar position with it.
    void selectProgression(Progression progression);

    TableSettings& settings() { return settings_; }
    const ReferenceRun& run() const { return run_; }

  private:
    class Recorder;

    Engine engine_;
    TableSettings settings_;
    ReferenceRun run_;
    std::unique_ptr<Recorder> recorder_;
};

// The numbers of the spin list, as entered.
std::vector<std::int32_t> numbersOf(const QStringList& spinList);

}  // namespace veltrix::window::test
