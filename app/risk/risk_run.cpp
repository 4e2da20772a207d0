#include "risk/risk_run.h"

#include <QMetaObject>

#include <exception>
#include <optional>
#include <utility>

#include "controls/message_text.h"

namespace veltrix::window {

struct RiskRun::State {
    analysis::StudySetup setup;
    analysis::StudyControl control;
    std::optional<analysis::StudyResult> result;
    QString error;
};

RiskRun::RiskRun(QObject* parent) : QObject(parent) {}

RiskRun::~RiskRun() {
    if (state_) state_->control.cancel = true;
    if (worker_.joinable()) worker_.join();
}

bool RiskRun::start(analysis::StudySetup setup, unsigned jobs) {
    if (running()) return false;
    if (worker_.joinable()) worker_.join();
    auto state = std::make_shared<State>();
    state->setup = std::move(setup);
    state_ = state;
    worker_ = std::jthread([this, state, jobs] {
        try {
            state->result = analysis::runStudy(state->setup, jobs, &state->control);
        } catch (const std::exception& error) {
            state->error = problemText(error);
        }
        // Told on the window's thread; dropped if the window has gone.
        QMetaObject::invokeMethod(
            this, [this] { end(); }, Qt::QueuedConnection);
    });
    return true;
}

void RiskRun::cancel() {
    if (state_) state_->control.cancel = true;
}

std::uint64_t RiskRun::done() const {
    return state_ ? state_->control.done.load(std::memory_order_relaxed) : 0;
}

std::uint64_t RiskRun::total() const {
    return state_ ? state_->setup.sessions : 0;
}

void RiskRun::end() {
    if (worker_.joinable()) worker_.join();
    const std::shared_ptr<State> state = std::exchange(state_, nullptr);
    if (!state) return;
    std::shared_ptr<const analysis::StudyResult> result;
    if (state->result) result = std::make_shared<analysis::StudyResult>(std::move(*state->result));
    emit finished(result, state->error);
}

}  // namespace veltrix::window
