#pragma once
// The RISK tab's study, run on worker threads while the window goes on. The setup is a copy
// taken at the start, so spins entered and settings changed during a run leave the run as it
// was.
//
//   StudySetup --RiskRun::start--> runStudy on a thread
//                                                                      |  done / cancel
//   progress bar <-- RiskRun::done() (polled) <-----------------------+
//   the figures  <-- RiskRun::finished (queued to the window's thread) <-+

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <thread>

#include "session_study.h"

namespace veltrix::window {

// One study at a time on worker threads; the object's thread is told when it ends.
class RiskRun final : public QObject {
    Q_OBJECT

  public:
    explicit RiskRun(QObject* parent = nullptr);
    // Cancels a run still going and waits for its threads.
    ~RiskRun() override;

    // Starts `setup` on `jobs` threads. False while a run is going.
    bool start(analysis::StudySetup setup, unsigned jobs);
    void cancel();
    bool running() const { return state_ != nullptr; }
    std::uint64_t done() const;
    std::uint64_t total() const;

  signals:
    // The run ended: with its result, or with none when cancelled or failed (`error` says why).
    void finished(std::shared_ptr<const analysis::StudyResult> result, QString error);

  private:
    struct State;
    void end();

    std::shared_ptr<State> state_;
    std::jthread worker_;
};

}  // namespace veltrix::window
