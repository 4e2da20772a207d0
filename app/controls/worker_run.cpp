/*
 * Runs one piece of work at a time on a thread. The object and the thread share a State, which
 * carries the cancel flag and the count while the work runs and the error after it. The thread's
 * last act queues end() on the object's thread, which joins and emits finished.
 */
#include "controls/worker_run.h"

#include <QMetaObject>

#include <exception>
#include <utility>

#include "controls/message_text.h"

namespace veltrix::window {

struct WorkerRun::State {
    Work work;
    std::uint64_t total = 0;
    analysis::StudyControl control;
    QString error;
};

WorkerRun::WorkerRun(QObject* parent) : QObject(parent) {}

WorkerRun::~WorkerRun() {
    // Set before the join, which otherwise lasts until the work is done.
    if (state_) state_->control.cancel = true;
    if (worker_.joinable()) worker_.join();
}

bool WorkerRun::start(Work work, std::uint64_t total) {
    if (running()) return false;
    if (worker_.joinable()) worker_.join();
    auto state = std::make_shared<State>();
    state->work = std::move(work);
    state->total = total;
    state_ = state;
    worker_ = std::jthread([this, state] {
        try {
            state->work(state->control);
        } catch (const std::exception& error) {
            state->error = problemText(error);
        }
        // Told on the object's thread; dropped if the object has gone.
        QMetaObject::invokeMethod(
            this, [this] { end(); }, Qt::QueuedConnection);
    });
    return true;
}

void WorkerRun::cancel() {
    if (state_) state_->control.cancel = true;
}

std::uint64_t WorkerRun::done() const {
    return state_ ? state_->control.done.load(std::memory_order_relaxed) : 0;
}

std::uint64_t WorkerRun::total() const {
    return state_ ? state_->total : 0;
}

void WorkerRun::end() {
    if (worker_.joinable()) worker_.join();
    // Emptied before the signal, so running() is false in a slot and it can start the next run.
    const std::shared_ptr<State> state = std::exchange(state_, nullptr);
    if (!state) return;
    emit finished(state->control.cancel.load(), state->error);
}

}  // namespace veltrix::window
