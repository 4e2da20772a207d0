#pragma once
// The RISK tab's study, run on worker threads while the window goes on. The setup is a copy
// taken at the start, so spins entered and settings changed during a run leave the run as it
// was.
//
//   StudySetup --RiskRun::start--> runStudy on a WorkerRun's thread (and its jobs)
//   progress bar <-- RiskRun::done() (polled)
//   the figures  <-- RiskRun::finished (queued to the window's thread)

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "session_study.h"

namespace veltrix::window {

class WorkerRun;

// One study at a time; the object's thread is told when it ends.
class RiskRun final : public QObject {
    Q_OBJECT

  public:
    explicit RiskRun(QObject* parent = nullptr);

    // Starts `setup` on `jobs` threads. False while a run is going.
    bool start(analysis::StudySetup setup, unsigned jobs);
    void cancel();
    bool running() const;
    std::uint64_t done() const;
    std::uint64_t total() const;

  signals:
    // The run ended: with its result, or with none when cancelled or failed (`error` says why).
    void finished(std::shared_ptr<const analysis::StudyResult> result, QString error);

  private:
    WorkerRun* run_;
    // Written by the worker before it ends, read here once it has.
    std::shared_ptr<std::optional<analysis::StudyResult>> result_;
};

}  // namespace veltrix::window
