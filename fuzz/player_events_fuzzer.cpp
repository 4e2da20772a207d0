// Fuzzes the session at the table with the events a player can cause in the window, in any
// order and number: spins, RESET, progression choices, track-bar moves, chance switches, stop
// limits, the table maximum, "alert once", undo and redo. After every event the engine's
// promises are checked, undo then redo must give back the very same carnet, and every so often
// the session must equal a fresh replay of its own log, wherever its undo checkpoints fall.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "engine_invariants.h"
#include "spin_cycle.h"
#include "table.h"

namespace {

using namespace veltrix;

// A view that only checks what reaches the front end.
class CheckingView : public SpinView {
  public:
    explicit CheckingView(const TableSettings& settings) : settings_(settings) {}
    void stakesShown(const StakeBoxes& boxes) override {
        for (const StakeBox& box : boxes.boxes) {
            if (box.advised ? box.stake <= 0 : box.stake != 0) fail("stake box shows a bad stake");
        }
    }
    void stopAlert(const StopAlert& alert) override {
        const bool loss = alert.kind == StopAlert::Kind::STOP_LOSE;
        if ((loss ? settings_.stopLoss : settings_.stopWin) <= 0)
            fail("an alert with its limit off");
        if (!settings_.chances[alert.pair]) fail("an alert for a pair switched off");
    }

    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }

  private:
    const TableSettings& settings_;
};

// Each event takes one byte, some a second for their value.
enum Event : std::uint8_t {
    RESET = 37,
    IMBATTIBILE,
    MARTINGALA,
    RID,
    CHANCE,
    STOP_LOSS,
    STOP_WIN,
    TABLE_MAX,
    ALERT_ONCE,
    UNDO,
    REDO,
    EVENT_KINDS
};

// Every row the session showed, and the engine's state, as text.
std::string shown(const Table& table) {
    std::string text = std::to_string(table.engine().carnetRows()) + "@" +
                       std::to_string(table.carnetStart()) + "\n";
    char row[CARNET_ROW_MAX];
    for (const Table::SpinRecord& record : table.spins()) {
        text += std::to_string(record.n) + ":";
        text.append(row, record.row.writeRow(row, ','));
        text += '\n';
    }
    const CarnetRow latest = carnetRow(table.engine());
    text.append(row, latest.writeRow(row, ','));
    return text;
}

void expect(bool holds, std::size_t at, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken after event %zu: %s\n", at, what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Checkpoints every few events, so that undo and redo start their replays from all sorts of
    // places; taken from the size, the corpus keeps its meaning.
    Table table(Table::Memory::SESSION, 0, 1 + size % 13);
    CheckingView view(table.settings());
    std::size_t i = 0;
    const auto value = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    std::size_t events = 0;
    while (i < size) {
        const std::uint8_t event = data[i++] % EVENT_KINDS;
        switch (event) {
            case RESET:
                table.RESET();
                break;
            case IMBATTIBILE:
                table.selectProgression(Progression::IMBATTIBILE);
                break;
            case MARTINGALA:
                table.selectProgression(Progression::MARTINGALA);
                break;
            case RID:
                table.setRid(Engine::RID_MIN + value() % Engine::RID_MAX);
                break;
            case CHANCE: {
                const std::size_t pair = value() % CHANCE_PAIRS;
                std::array<bool, CHANCE_PAIRS> chances = table.settings().chances;
                chances[pair] = !chances[pair];
                table.setChances(chances);
                break;
            }
            case STOP_LOSS:
                table.setStopLoss(value() % (TableSettings::LIMIT_MAX + 1));
                break;
            case STOP_WIN:
                table.setStopWin(value() % (TableSettings::LIMIT_MAX + 1));
                break;
            case TABLE_MAX:
                // Small maxima reach the cap often; 0 stands for the largest.
                table.setTableMax(value() % 16 == 0 ? TABLE_MAX_LIMIT : 1 + value() % 64);
                break;
            case ALERT_ONCE:
                table.setAlertOnce(value() % 2 == 1);
                break;
            case UNDO:
                table.undo();
                break;
            case REDO:
                table.redo();
                break;
            default:
                table.spin(event, view);
                break;
        }
        ++events;
        if (const auto broken = brokenInvariant(table.engine())) {
            std::fprintf(stderr, "broken after event %zu: %s\n", i, broken->c_str());
            std::abort();
        }
        if (table.canUndo() && events % 8 == 0) {
            const std::string before = shown(table);
            const std::vector<TableEvent> log = table.log();
            expect(table.undo(), i, "undo refused with a spin in the log");
            expect(table.redo(), i, "redo refused right after undo");
            expect(shown(table) == before, i, "undo then redo changed the carnet");
            expect(table.log() == log, i, "undo then redo changed the log");
        }
        if (events % 64 == 0) {
            Table fresh(Table::Memory::SESSION, 0);
            for (const TableEvent& logged : table.log()) fresh.apply(logged);
            expect(shown(fresh) == shown(table), i, "a replay of the log differs");
        }
    }
    return 0;
}
