/*
 * Plays spins on an engine without a window and records what the core reports. Each spin passes
 * the engine and the current settings to runSpin, whose callbacks reach a recorder that writes
 * into the table's own run. Rows, history and alerts pile up over the spins, while the stakes are
 * overwritten.
 */
#include "reference_run.h"

#include <stdexcept>
#include <string>

#include "spin_cycle.h"

namespace veltrix::window::test {

namespace {

QString text(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

class ReferenceTable::Recorder final : public SpinView {
  public:
    explicit Recorder(ReferenceRun& run) : run_(run) {}
    void historyExtended(const HistoryLines& lines) override {
        for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
            // A pair with no line adds nothing, so the three histories can differ in length.
            if (!lines[pair].empty()) run_.history[pair].append(text(lines[pair]));
        }
    }
    void carnetRowAdded(const CarnetRow& row) override {
        QStringList cells;
        for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column) {
            cells.append(QString::fromStdString(row.cell(column)));
        }
        run_.carnetRows.append(cells);
    }
    void stakesShown(const StakeBoxes& boxes) override { run_.lastStakes = boxes; }
    void stopAlert(const veltrix::StopAlert& alert) override {
        run_.alerts.append(text(alert.message));
    }

  private:
    ReferenceRun& run_;
};

// The recorder keeps a reference to run_, which is declared before it and so outlives it.
ReferenceTable::ReferenceTable(const TableSettings& settings)
    : settings_(settings), recorder_(std::make_unique<Recorder>(run_)) {}

// Defined here because unique_ptr needs the complete Recorder to delete it.
ReferenceTable::~ReferenceTable() = default;

void ReferenceTable::spin(std::int32_t n) {
    runSpin(engine_, n, settings_, *recorder_);
}

void ReferenceTable::spins(const std::vector<std::int32_t>& numbers) {
    for (std::int32_t n : numbers) spin(n);
}

void ReferenceTable::selectProgression(Progression progression) {
    settings_.rid = engine_.selectProgression(progression);
}

std::vector<std::int32_t> numbersOf(const QStringList& spinList) {
    std::vector<std::int32_t> numbers;
    for (const QString& line : spinList) {
        bool ok = false;
        const int n = line.toInt(&ok);
        // One bad line rejects the whole list: "12" then "x" throws, and the 12 is not returned.
        if (!ok)
            throw std::invalid_argument("spin list line is not a number: " + line.toStdString());
        numbers.push_back(n);
    }
    return numbers;
}

}  // namespace veltrix::window::test
