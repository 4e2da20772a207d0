// The window's side of the guard at the table: the line under the table (time, turnover, net
// result and the fair wheel's cost, as the ledger of play counts them), advice held back when a
// limit says so, the reality check's box, and the Preferences' Guard page. Every rule is the
// guard's (guard/); the window shows what it says and hands it what the player did.
#include <QDateTime>
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QTimer>

#include "controls/qt_strings.h"
#include "controls/status_line.h"
#include "form/reality_check_box.h"
#include "form/unit1.h"
#include "guard.h"
#include "handsfree/any_window_spins.h"
#include "journal/window_journal.h"
#include "play_words.h"
#include "preferences/preferences_dialog.h"
#include "reality_check.h"
#include "table/status_text.h"
#include "table/table_page.h"

using namespace veltrix::window;
using veltrix::guard::Limit;

namespace {

Limit limitAt(int index) {
    return veltrix::guard::LIMITS.at(static_cast<std::size_t>(index));
}

}  // namespace

void TForm1::connectGuard() {
    realityCheck_ = std::make_unique<veltrix::guard::RealityCheck>([this] { return clock_(); });
    steadyClock_ = [] {
        static const QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return static_cast<std::int64_t>(started.elapsed());
    };
    guardBeat_ = new QTimer(this);
    guardBeat_->setSingleShot(true);
    guardBeat_->setInterval(200);
    connect(guardBeat_, &QTimer::timeout, this, [this] {
        if (guard_ && !guard_->save()) sayGuardProblem();
    });
    minuteBeat_ = new QTimer(this);
    minuteBeat_->setInterval(60 * 1000);
    connect(minuteBeat_, &QTimer::timeout, this, &TForm1::guardMinute);
    minuteBeat_->start();
    preferences_->setLimitsAvailable(false);
    connect(preferences_, &PreferencesDialog::realityCheckChanged, this,
            [this](int minutes) { guarded([&] { realityCheck_->setInterval(minutes); }); });
    connect(preferences_, &PreferencesDialog::limitAsked, this,
            [this](int index, std::int64_t value) {
                if (!guard_) return;
                guarded([&] { guard_->setLimit(limitAt(index), value); });
                sayGuardProblem();
                showLimits();
                // A stricter limit protects at once: the boxes lit now may go dark.
                guardAdvice();
            });
    showPlayLine();
}

void TForm1::setGuardRecord(const std::filesystem::path& record) {
    guard_ = std::make_unique<veltrix::guard::Guard>(
        veltrix::guard::localCalendar(), [this] { return clock_(); }, record);
    guard_->setMoney(money_);
    realityCheck_->setGoOnsToday(guard_->goOnsToday());
    preferences_->setLimitsAvailable(true);
    showLimits();
    sayGuardProblem();
    guardSession();
}

void TForm1::showLimits() {
    if (!guard_) return;
    const veltrix::guard::Calendar& calendar = veltrix::guard::localCalendar();
    for (int index = 0; index < PreferencesDialog::LIMIT_COUNT; ++index) {
        const Limit limit = limitAt(index);
        const veltrix::guard::LimitState state = guard_->limit(limit);
        if (!state.pending) {
            preferences_->showLimit(index, state.inForce, {});
            continue;
        }
        const QString value = *state.pending == 0
                                  ? tr("off")
                                  : utf8(veltrix::guard::limitValueText(limit, *state.pending));
        const QString now = state.inForce == 0
                                ? tr("off")
                                : utf8(veltrix::guard::limitValueText(limit, state.inForce));
        preferences_->showLimit(index, *state.pending,
                                tr("%1 applies from %2; until then %3 holds.")
                                    .arg(value, utf8(calendar.dayAndTime(state.pendingFrom)), now));
    }
}

void TForm1::sayGuardProblem() {
    if (!guard_) return;
    const std::string problem = guard_->unsaidProblem();
    if (problem.empty()) return;
    sayOnStatusLine(*this, tr("Guard: %1").arg(utf8(problem)), utf8(problem));
}

void TForm1::guardMinute() {
    showPlayLine();
    guardAdvice();
    checkReality();
}

// ---- After a spin, undo, redo or Open ------------------------------------------------------

void TForm1::guardSpin(veltrix::SpinSource source) {
    const veltrix::PlayEntry& latest = ledger_.entries().back();
    tallyTurnover_ = veltrix::addAmount(tallyTurnover_, latest.turnover());
    tallyNet_ = veltrix::addAmount(tallyNet_, latest.net());
    // Drawn spins count nothing: the guard's figures stay as they were.
    if (guard_ && source == veltrix::SpinSource::ENTERED) {
        guard_->sessionPlayed(ledger_);
        guardBeat_->start();
    }
    {
        const QScopedValueRollback afterSpin(guardAfterSpin_, true);
        guardAdvice();
    }
    // An entered spin's own time is now: the clock is read once a spin.
    showPlayLine(source == veltrix::SpinSource::ENTERED ? latest.time : clock_());
}

void TForm1::guardSession() {
    tallyAnew();
    if (guard_) {
        guard_->sessionPlayed(ledger_);
        guardBeat_->start();
    }
    guardAdvice();
    showPlayLine();
}

void TForm1::tallyAnew() {
    tallyTurnover_ = ledger_.turnover();
    tallyNet_ = ledger_.net();
}

void TForm1::guardAdvice() {
    if (!guard_ || ledger_.size() != table_->spins().size()) return;
    veltrix::Amount next = 0;
    const veltrix::StakeBoxes& shown = tablePage->shownStakes();
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        if (shown.at(selector).advised) next = veltrix::addAmount(next, shown.at(selector).stake);
    }
    const std::optional<veltrix::guard::Stop> stop = guard_->adviceStop(next);
    if (!stop) {
        if (tablePage->withholding() && !table_->spins().empty()) {
            // Its stop has ended (a new day or week, a looser limit in force): the advice the
            // engine holds is shown, and held to the limits in its turn.
            stopSaid_.clear();
            ledger_.adviceShownAgain(*table_);
            if (journal_) journal_->shownAgain();
            SETMISES(veltrix::stakeAdvice(table_->spins().back().row, table_->settings().chances));
            guardAdvice();
        }
        return;
    }
    // No box is lit: the next spin settles nothing that counts.
    ledger_.adviceWithheld();
    if (journal_) journal_->withheld();  // so that a restore counts the same
    guardBeat_->start();
    const QString text = utf8(stop->text);
    tablePage->showWithheld(text);
    // The spin's sentence, said with the advice the engine held, is said again without it.
    if (guardAfterSpin_) saySpin(table_->spins().number(table_->spins().size() - 1), {});
    if (text == stopSaid_) return;
    stopSaid_ = text;
    // Said as a person says it: "until midnight", not "until zero: zero".
    std::string said = stop->text;
    if (const std::size_t at = said.find("00:00"); at != std::string::npos)
        said.replace(at, 5, "midnight");
    announceLimit(said);
    showMessage(
        tr("%1.\nSpins can still be entered; no bet is advised, and none is counted.").arg(text));
}

void TForm1::showPlayLine(std::optional<std::int64_t> now) {
    const std::int64_t first = ledger_.firstEntered();
    const std::int64_t seconds = first == 0 ? 0 : (now ? *now : clock_()) - first;
    const PlayLine line = playLineText(seconds, tallyTurnover_, tallyNet_, money_);
    tablePage->setPlayLine(utf8(line.shown), utf8(line.whole));
}

// ---- The reality check ---------------------------------------------------------------------

void TForm1::checkReality() {
    if (!guard_ || realityAsking_ || ledger_.size() != table_->spins().size()) return;
    realityCheck_->sessionStarted(ledger_.firstEntered());
    if (!realityCheck_->due()) return;
    // At a live table the casino's window keeps the focus: the box waits until the player comes
    // to VELTRIX's window, and the status line says so.
    if (handsFreeSpin_ || (anyWindow_->isOn() && !isActiveWindow())) {
        if (!realityWaiting_) {
            realityWaiting_ = true;
            announceLimit("A reality check. Click into VELTRIX to answer it.");
            tellPlayer(
                tr("A reality check: %1 played. Click into VELTRIX to answer it.")
                    .arg(utf8(veltrix::guard::hoursMinutes(clock_() - ledger_.firstEntered()))),
                true);
        }
        return;
    }
    realityWaiting_ = false;
    const int goOns = guard_->goOnsToday();
    veltrix::guard::CheckFigures figures;
    figures.sessionSeconds = clock_() - ledger_.firstEntered();
    figures.sessionNet = tallyNet_;
    figures.todayNet = guard_->dayNet();
    figures.weekNet = guard_->weekNet();
    figures.turnover = tallyTurnover_;
    figures.daySeconds = guard_->daySeconds();
    figures.goOnsToday = goOns;
    figures.insists = goOns >= veltrix::guard::RealityCheck::INSISTING_GO_ONS;
    figures.nextMinutes = realityCheck_->minutesAfter(goOns + 1);
    figures.money = money_;
    realityAsking_ = true;
    RealityCheckBox box(utf8(veltrix::guard::realityCheckText(figures)), steadyClock_, this);
    const bool goOn = box.askGoOn();
    realityAsking_ = false;
    if (goOn) {
        realityCheck_->goOn(guard_->goOn());
        guardBeat_->start();
        return;
    }
    stoppedHere_ = true;
    // As EXIT: the Save question, and a session that stays when the player cancels it, its
    // check asked again after the interval.
    realityCheck_->goOn(guard_->goOnsToday());
    close();
}
