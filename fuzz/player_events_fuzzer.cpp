// Fuzzes the events a player can cause in the window, in any order and number: spins, RESET,
// progression choices, track-bar moves, chance switches and stop limits. Every spin runs the
// full spin cycle; after every event the engine's promises are checked.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine_invariants.h"
#include "spin_cycle.h"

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
    EVENT_KINDS
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine engine;
    TableSettings settings;
    CheckingView view(settings);
    std::size_t i = 0;
    const auto value = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const std::uint8_t event = data[i++] % EVENT_KINDS;
        switch (event) {
            case RESET:
                engine.RESET();
                break;
            case IMBATTIBILE:
                settings.rid = engine.selectProgression(Progression::IMBATTIBILE);
                break;
            case MARTINGALA:
                settings.rid = engine.selectProgression(Progression::MARTINGALA);
                break;
            case RID:
                settings.rid = Engine::RID_MIN + value() % Engine::RID_MAX;
                break;
            case CHANCE: {
                const std::size_t pair = value() % CHANCE_PAIRS;
                settings.chances[pair] = !settings.chances[pair];
                break;
            }
            case STOP_LOSS:
                settings.stopLoss = value() % (TableSettings::LIMIT_MAX + 1);
                break;
            case STOP_WIN:
                settings.stopWin = value() % (TableSettings::LIMIT_MAX + 1);
                break;
            default:
                runSpin(engine, event, settings, view);
                break;
        }
        if (const auto broken = brokenInvariant(engine)) {
            std::fprintf(stderr, "broken after event %zu: %s\n", i, broken->c_str());
            std::abort();
        }
    }
    return 0;
}
