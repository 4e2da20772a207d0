#pragma once
// Work that runs on a worker thread while the window goes on: a session study, or the wheel
// tests' replicates. The work counts what it has done in a StudyControl and reads its cancel
// flag; the object's thread is told when it ends, by a queued signal, so a page never waits.
//
//   start(work, total) --> work(control) on a thread --> finished(error) on the page's thread
//   progress bar <-- done() (polled)      cancel() --> control.cancel

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "study_control.h"

namespace veltrix::window {

class WorkerRun final : public QObject {
    Q_OBJECT

  public:
    // Counts control.done up to `total`; throws to fail. What it finds, it keeps itself.
    using Work = std::function<void(analysis::StudyControl& control)>;

    explicit WorkerRun(QObject* parent = nullptr);
    // Cancels a run still going and waits for its thread.
    ~WorkerRun() override;

    // False while a run is going.
    bool start(Work work, std::uint64_t total);
    void cancel();
    bool running() const { return state_ != nullptr; }
    std::uint64_t done() const;
    std::uint64_t total() const;

  signals:
    // The run ended: `cancelled` when asked to stop, `error` when it threw (empty otherwise).
    void finished(bool cancelled, const QString& error);

  private:
    struct State;
    void end();

    std::shared_ptr<State> state_;
    std::jthread worker_;
};

}  // namespace veltrix::window
