#pragma once
// The RISK tab's side of a session study: the tab's fields read into a StudySetup, and the
// study run on worker threads while the window goes on. The setup is a copy taken at the start,
// so spins entered and settings changed during a run leave the run as it was.
//
//   fields (text) --readRiskFields--> StudySetup --RiskRun::start--> runStudy on a thread
//                                                                      |  done / cancel
//   progress bar <-- RiskRun::done() (polled) <-----------------------+
//   the figures  <-- RiskRun::finished (queued to the window's thread) <-+

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <variant>

#include "session_study.h"
#include "table.h"

namespace veltrix::window {

// What the player typed on the tab.
struct RiskFields {
    QString bankroll, goal, spins, sessions, seed;
    bool fromHere = false;
};

// A field the study cannot run with: its name as the tab shows it, and why.
struct RiskFieldError {
    QString field;
    QString problem;
    QString text() const { return field + QStringLiteral(": ") + problem; }
};

// The window refuses more sessions than veltrix-replay does.
inline constexpr std::uint64_t RISK_SESSIONS_MAX = 100'000'000;

// The study the fields ask for, on the table's settings (progression, track bar, chances and
// table maximum) and, "from here", from the table's current state (its log as the prelude).
// An empty seed is none: the caller draws one. The seed used is in the setup's spins.
std::variant<analysis::StudySetup, RiskFieldError> readRiskFields(const RiskFields& fields,
                                                                  const Table& table,
                                                                  std::uint64_t freshSeed);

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
