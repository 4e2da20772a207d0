/*
 * Reads the typed fields into a StudySetup and runs one study at a time on a background thread.
 * readRiskFields returns either a setup or the first field it cannot use, with the reason. In
 * RiskRun a non-null state_ means a run is going: the worker fills the shared State and queues
 * end() to the object's thread, which joins the worker, clears state_ and emits finished. state_
 * itself has no lock, so the object's methods belong on that one thread.
 */
#include "risk_study.h"

#include <QMetaObject>

#include <charconv>
#include <exception>
#include <limits>
#include <string>
#include <utility>

namespace veltrix::window {

namespace {

// A whole number low..high typed in a field, or why not.
std::variant<std::uint64_t, RiskFieldError> wholeNumber(const QString& field, const QString& typed,
                                                        std::uint64_t low, std::uint64_t high) {
    const std::string text = typed.trimmed().toStdString();
    std::uint64_t value = 0;
    // from_chars skips no spaces and, for an unsigned type, takes no sign, so "-5" is refused. It
    // stops at the first character that is not a digit: "12x" yields 12 with `end` at the x, which
    // the comparison with the text's end catches below.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const QString range = QStringLiteral("%1..%2").arg(low).arg(high);
    if (text.empty())
        return RiskFieldError{field, QStringLiteral("empty; give a whole number %1").arg(range)};
    // On overflow from_chars leaves `value` at 0, so the message quotes what was typed.
    if (error == std::errc::result_out_of_range)
        return RiskFieldError{field,
                              QStringLiteral("%1 is outside %2").arg(typed.trimmed(), range)};
    if (error != std::errc() || end != text.data() + text.size())
        return RiskFieldError{
            field, QStringLiteral("\"%1\" is not a whole number %2").arg(typed.trimmed(), range)};
    if (value < low || value > high)
        return RiskFieldError{field, QStringLiteral("%1 is outside %2").arg(value).arg(range)};
    return value;
}

}  // namespace

std::variant<analysis::StudySetup, RiskFieldError> readRiskFields(const RiskFields& fields,
                                                                  const Table& table,
                                                                  std::uint64_t freshSeed) {
    using analysis::SessionRules;
    struct Read {
        const QString& typed;
        const char* name;
        std::uint64_t low, high;
        std::uint64_t value = 0;
    };
    // Wide limits here; checkRules says what a session allows, in its own words.
    Read read[] = {{fields.bankroll, "bankroll", 0, std::numeric_limits<std::int64_t>::max()},
                   {fields.goal, "goal", 0, std::numeric_limits<std::int64_t>::max()},
                   {fields.spins, "spins", 0, std::numeric_limits<std::uint32_t>::max()},
                   {fields.sessions, "sessions", 1, RISK_SESSIONS_MAX}};
    // Fields are refused in the order of the array: with both goal and sessions wrong, only goal
    // is reported.
    for (Read& each : read) {
        auto value = wholeNumber(QString::fromLatin1(each.name), each.typed, each.low, each.high);
        if (auto* error = std::get_if<RiskFieldError>(&value)) return *error;
        each.value = std::get<std::uint64_t>(value);
    }
    analysis::StudySetup setup;
    // Values are picked by position, so a change in the order of read[] must be followed here and
    // at setup.sessions. The limit above keeps spins within 32 bits, so its cast cuts nothing off.
    setup.rules = {static_cast<Amount>(read[0].value), static_cast<Amount>(read[1].value),
                   static_cast<std::uint32_t>(read[2].value)};
    if (const auto error = analysis::checkRules(setup.rules)) {
        return RiskFieldError{
            QString::fromLatin1(error->field.data(), static_cast<qsizetype>(error->field.size())),
            QString::fromStdString(error->problem)};
    }
    setup.sessions = read[3].value;

    std::uint64_t seed = freshSeed;
    // Read apart from the others because it may be blank. A typed 0 is a seed like any other, not
    // a blank.
    if (!fields.seed.trimmed().isEmpty()) {
        auto value = wholeNumber(QStringLiteral("seed"), fields.seed, 0,
                                 std::numeric_limits<std::uint64_t>::max());
        if (auto* error = std::get_if<RiskFieldError>(&value)) return *error;
        seed = std::get<std::uint64_t>(value);
    }
    setup.spins = analysis::StudySpins::random(seed);

    setup.start.setting = {table.progression(), table.settings().rid};
    setup.start.settings = table.settings();
    if (fields.fromHere) setup.start.prelude = table.log();
    return setup;
}

// Held by both the object and the worker's lambda, so it lasts until both have let go. During a
// run the threads share `control`; `result` and `error` are read only after the join in end().
struct RiskRun::State {
    analysis::StudySetup setup;
    analysis::StudyControl control;
    std::optional<analysis::StudyResult> result;
    QString error;
};

RiskRun::RiskRun(QObject* parent) : QObject(parent) {}

RiskRun::~RiskRun() {
    // Raised before the join, so that the wait need not last the whole study. The worker uses
    // `this` to queue end(), so it must be finished before the object goes.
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
        // An exception leaving a thread's function would terminate the program; its text goes out
        // with finished instead.
        try {
            state->result = analysis::runStudy(state->setup, jobs, &state->control);
        } catch (const std::exception& error) {
            state->error = QString::fromLocal8Bit(error.what());
        }
        // Told on the window's thread; dropped if the window has gone.
        QMetaObject::invokeMethod(
            this, [this] { end(); }, Qt::QueuedConnection);
    });
    return true;
}

// Only asks: it returns at once, and running() stays true until end() has been delivered.
void RiskRun::cancel() {
    if (state_) state_->control.cancel = true;
}

std::uint64_t RiskRun::done() const {
    // Relaxed is enough for a progress count, as the result is handed over by the join and not by
    // this value.
    return state_ ? state_->control.done.load(std::memory_order_relaxed) : 0;
}

std::uint64_t RiskRun::total() const {
    return state_ ? state_->setup.sessions : 0;
}

void RiskRun::end() {
    if (worker_.joinable()) worker_.join();
    // Taken out before the signal is emitted, so running() is already false for its receivers and
    // one of them may start the next run.
    const std::shared_ptr<State> state = std::exchange(state_, nullptr);
    if (!state) return;
    std::shared_ptr<const analysis::StudyResult> result;
    if (state->result) result = std::make_shared<analysis::StudyResult>(std::move(*state->result));
    emit finished(result, state->error);
}

}  // namespace veltrix::window
