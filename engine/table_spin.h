#pragma once
// A spin of Table through the caller's view: templates over the view, so that a view of a final
// class (veltrix-replay's) is called directly and can be inlined into the spin, where SpinView&
// calls it through its virtual table. Included at the end of table.h.

#include <cstdint>

#include "spin_cycle.h"

namespace veltrix {

// Passes the spin cycle on to the caller's view, and keeps what the session remembers of it:
// the carnet row, and which alerts the spin raised, so that "alert once" can hold back those
// raised by the spin before too.
template <std::derived_from<SpinView> View>
class Table::ShownView final : public SpinView {
  public:
    ShownView(Table& table, View& view)
        : SpinView(extrasFor(table, view)), table_(table), view_(view) {}

    void spinEntered(std::int32_t n) override {
        n_ = n;
        view_.spinEntered(n);
    }
    void carnetRowAdded(const CarnetRow& row) override {
        if (table_.memory_ == Memory::SESSION) keepSpin(table_.spins_, n_, row);
        view_.carnetRowAdded(row);
    }
    void stakesShown(const StakeBoxes& boxes) override { view_.stakesShown(boxes); }
    void stopAlert(const StopAlert& alert) override {
        const std::uint32_t bit = 1U << (static_cast<unsigned>(alert.kind) * CHANCE_PAIRS +
                                         static_cast<unsigned>(alert.pair));
        raised_ |= bit;
        if (table_.state_.settings.alertOnce && (table_.state_.alertsOfLastSpin & bit) != 0) return;
        ++table_.state_.alertsShown[alert.pair];
        view_.stopAlert(alert);
    }

    std::uint32_t raised() const { return raised_; }

  private:
    // What the caller's view shows, and the row whenever the session keeps its rows.
    static Extras extrasFor(const Table& table, const SpinView& view) {
        Extras extras = view.extras();
        extras.carnetRow = extras.carnetRow || table.memory_ == Memory::SESSION;
        return extras;
    }

    Table& table_;
    View& view_;
    std::int32_t n_ = 0;
    std::uint32_t raised_ = 0;
};

template <std::derived_from<SpinView> View>
inline SpinOutcome Table::performSpin(std::int32_t n, View& view) {
    ShownView<View> shown(*this, view);
    const SpinOutcome outcome = runSpin(*engine_, n, state_.settings, shown);
    if (outcome != SpinOutcome::ACCEPTED) return outcome;
    state_.alertsOfLastSpin = shown.raised();
    ++state_.spinCount;
    return outcome;
}

template <std::derived_from<SpinView> View>
SpinOutcome Table::applyDirect(const TableEvent& event, View& view) {
    // What apply() and perform() do besides the spin is, for such a table and spin, nothing but
    // clearing what undo took back.
    const bool plainSpin =
        event.kind == Kind::SPIN &&
        static_cast<std::uint32_t>(event.value) <= static_cast<std::uint32_t>(WHEEL_MAX) &&
        memory_ == Memory::NONE && observer_ == nullptr &&
        !(whenFull_ == WhenFull::RESET && engine_->carnetRows() >= Engine::CARNET_CAPACITY);
    if (!plainSpin) [[unlikely]]
        return apply(event, view);
    const SpinOutcome outcome = performSpin(event.value, view);
    if (outcome == SpinOutcome::ACCEPTED) redo_.clear();
    return outcome;
}

}  // namespace veltrix
