/*
 * Adapts a WorkerRun to a session study: start() hands it a job that fills a shared result slot,
 * the finish handler empties that slot and emits the outcome, and cancelling and progress pass
 * straight through.
 */
#include "risk/risk_run.h"

#include <utility>

#include "controls/worker_run.h"

namespace veltrix::window {

RiskRun::RiskRun(QObject* parent) : QObject(parent), run_(new WorkerRun(this)) {
    connect(run_, &WorkerRun::finished, this, [this](bool /*cancelled*/, const QString& error) {
        std::shared_ptr<const analysis::StudyResult> result;
        if (result_ && *result_)
            result = std::make_shared<analysis::StudyResult>(std::move(**result_));
        // Cleared before the signal, so a receiver that starts another run does not have its new
        // slot wiped.
        result_.reset();
        emit finished(result, error);
    });
}

bool RiskRun::start(analysis::StudySetup setup, unsigned jobs) {
    if (run_->running()) return false;
    const std::uint64_t sessions = setup.sessions;
    // The job holds the slot too, so the worker's write has a live target.
    auto result = std::make_shared<std::optional<analysis::StudyResult>>();
    result_ = result;
    return run_->start(
        [result, setup = std::move(setup), jobs](analysis::StudyControl& control) {
            *result = analysis::runStudy(setup, jobs, &control);
        },
        sessions);
}

void RiskRun::cancel() {
    run_->cancel();
}

bool RiskRun::running() const {
    return run_->running();
}

std::uint64_t RiskRun::done() const {
    return run_->done();
}

std::uint64_t RiskRun::total() const {
    return run_->total();
}

}  // namespace veltrix::window
