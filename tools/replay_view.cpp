/*
 * Feeds one spin to its outputs in turn: the carnet line is formatted into room reserved from the
 * sink, then the summary and the plot, where present, take the same engine state.
 */
#include "replay_view.h"

#include <charconv>

#include "carnet_csv.h"

namespace veltrix::replay {

void ReplayView::spinEntered(std::int32_t /*n*/) {
    ++spins_;
    const Engine& engine = table_.engine();
    carnet_.commit(formats::formatCarnetLine(engine, carnet_.reserve(formats::CARNET_LINE_MAX)));
    if (summary_ != nullptr) summary_->spinDone(engine);
    if (plot_ != nullptr) plot_->spinDone(carnetRow(engine));
}

void ReplayView::stopAlert(const StopAlert& alert) {
    char spin[24];
    alerts_.write("spin ");
    // to_chars adds no terminating zero, so the length is taken from the end pointer it returns.
    alerts_.write({spin, static_cast<std::size_t>(
                             std::to_chars(spin, spin + sizeof spin, spins_).ptr - spin)});
    alerts_.write(": ");
    alerts_.write(alert.message);
    alerts_.write("\n");
    if (summary_ != nullptr) summary_->alertRaised(alert);
}

void ReplayView::carnetResetWhenFull() {
    if (summary_ != nullptr) summary_->resetApplied(true);
    if (plot_ != nullptr) plot_->resetApplied();
}

}  // namespace veltrix::replay
