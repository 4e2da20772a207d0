// TForm1 by keyboard alone and through a screen reader. The keys:
//   - digits, Backspace, Escape, Return at the table: a typed spin (unit1.cpp);
//   - Tab and Shift+Tab: through the controls of the page shown, the carnet grid included;
//   - Ctrl+Tab / Ctrl+PgDn and Ctrl+Shift+Tab / Ctrl+PgUp: the next and previous tab, from
//     anywhere, the focus going onto the page shown; Alt+T, Alt+C, Alt+I, Alt+H, Alt+R: a tab
//     by name;
//   - in a number box (the RND count, the stop limits, the table maximum) digits edit the box;
//     Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y are still the session's undo and redo, and Return takes
//     the box's value, enters a spin typed at the table if there is one, and from the RND count
//     hands the focus back to the table, so the next digits are a spin again.
// The names are what the accessibility tree reads: each key's number and colour, each stake
// box's side and value, the track bar's position, summaries of the lists and the chart.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <utility>

#include "balance_chart.h"
#include "focus_ring.h"
#include "key_glyphs.h"
#include "number_fit.h"
#include "session_lists.h"
#include "study_histogram.h"
#include "unit1.h"

using namespace veltrix::window;

namespace {

QString stakeSide(std::int32_t selector) {
    switch (selector) {
        case veltrix::XR:
            return QStringLiteral("red");
        case veltrix::XN:
            return QStringLiteral("black");
        case veltrix::XO:
            return QStringLiteral("odd");
        case veltrix::XE:
            return QStringLiteral("even");
        case veltrix::XM:
            return QStringLiteral("1 to 18");
        default:
            return QStringLiteral("19 to 36");
    }
}

QString colourWord(WheelColour colour) {
    switch (colour) {
        case WheelColour::RED:
            return QStringLiteral("red");
        case WheelColour::BLACK:
            return QStringLiteral("black");
        case WheelColour::GREEN:
            break;
    }
    return QStringLiteral("zero");
}

QAbstractSpinBox* numberBoxOf(QWidget* focus) {
    if (focus == nullptr) return nullptr;
    if (auto* box = qobject_cast<QAbstractSpinBox*>(focus)) return box;
    return qobject_cast<QAbstractSpinBox*>(focus->parentWidget());
}

}  // namespace

void TForm1::setUpKeyboard() {
    // The grid's arrows move through its cells; Tab goes on to the next control.
    carnetGrid->setTabKeyNavigation(false);

    // Shortcuts are tried before any control sees the key, so no grid, spin box or track bar
    // can keep these for itself. X11 reports Shift+Tab as Backtab, with or without Shift.
    const std::pair<QKeySequence, int> tabKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : tabKeys) {
        auto* shortcut = new QShortcut(keys, this);
        const auto change = [this, step = step] { showNeighbourTab(step); };
        connect(shortcut, &QShortcut::activated, this, change);
        // On X11, Ctrl+Shift+Tab matches both Ctrl+Shift+Tab and Ctrl+Backtab: one of the two
        // is told, as an ambiguous match, and either means the same.
        connect(shortcut, &QShortcut::activatedAmbiguously, this, change);
    }
    focusRing_ = new FocusRing(this);
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, focusRing_, [this](QWidget*, QWidget* now) {
            // The felt holds the focus for typed numbers: the digits beside RND show that.
            const bool ringed = now != nullptr && now->window() == this && now != felt;
            focusRing_->follow(ringed ? now : nullptr);
        });
}

void TForm1::showNeighbourTab(int step) {
    const int count = tabs->count();
    tabs->setCurrentIndex((tabs->currentIndex() + step + count) % count);
    // Where the keys of each page go first: typed numbers, the grid, the first option, the
    // chart, the bankroll of a study.
    QWidget* const first[] = {felt, carnetGrid, redBlackSwitch, chart_, riskBankrollBox};
    first[tabs->currentIndex()]->setFocus(Qt::TabFocusReason);
}

bool TForm1::numberBoxKey(QWidget* focus, QEvent* event) {
    QAbstractSpinBox* box = numberBoxOf(focus);
    if (box == nullptr || box->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : {undoAction, redoAction}) {
        // Left unaccepted, the override lets the menu's shortcut run; a key press that still
        // arrives (nothing to undo) must not undo the box's text instead.
        if (action->shortcuts().contains(pressed)) return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    box->interpretText();
    if (!typed_.isEmpty()) enterTyped();
    if (box == rndCountBox) felt->setFocus(Qt::OtherFocusReason);
    return true;
}

void TForm1::nameControls() {
    felt->setAccessibleName(tr("roulette table"));
    felt->setAccessibleDescription(tr("Type a number and press Enter to enter it as a spin"));
    for (std::size_t i = 0; i < numberKeys.size(); ++i) {
        const std::int32_t number = i + 1 == numberKeys.size() ? 0 : static_cast<int>(i) + 1;
        numberKeys[i]->setAccessibleName(QStringLiteral("%1, %2").arg(number).arg(
            colourWord(wheelColourOf(number, table_->engine().wheel()))));
    }
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector)
        stakeBox(selector)->setAccessibleName(tr("stake on %1").arg(stakeSide(selector)));
    spinList->setAccessibleName(tr("spins"));
    spinList->setRowWords(tr("spin"), tr("spins"));
    redBlackHistory->setAccessibleName(tr("red/black history"));
    passeManqueHistory->setAccessibleName(tr("passe/manque history"));
    evenOddHistory->setAccessibleName(tr("even/odd history"));
    rndCountBox->setAccessibleName(tr("spins RND draws"));
    stopLoseBox->setAccessibleName(QStringLiteral("STOP LOSE"));
    stopWinBox->setAccessibleName(QStringLiteral("STOP WIN"));
    tableMaxBox->setAccessibleName(QStringLiteral("TABLE MAX"));
    carnetGrid->setAccessibleName(QStringLiteral("CARNET"));
    chart_->setAccessibleName(QStringLiteral("CHART"));
    typedNumber->setAccessibleName(tr("typed number"));
    // The RISK tab: each field by what it holds, as the message naming a refused one says it.
    const std::pair<QWidget*, QString> riskNames[] = {{riskBankrollBox, tr("bankroll")},
                                                      {riskGoalBox, tr("goal")},
                                                      {riskSpinsBox, tr("spins per session")},
                                                      {riskSessionsBox, tr("sessions")},
                                                      {riskSeedBox, tr("seed")},
                                                      {riskProgress, tr("study progress")},
                                                      {riskHistogram, tr("final net results")},
                                                      {riskHonesty, tr("what the study shows")}};
    for (const auto& [control, name] : riskNames) control->setAccessibleName(name);
    riskHonesty->setAccessibleDescription(riskHonesty->lines().join(QLatin1Char(' ')));
    // The captions beside the controls name them too, as labels a screen reader links.
    const std::pair<const char*, QWidget*> buddies[] = {{"Label5", stopLoseBox},
                                                        {"Label6", stopWinBox},
                                                        {"Label7", ridTrackBar},
                                                        {"Label8", tableMaxBox}};
    for (const auto& [label, control] : buddies) {
        if (auto* caption = findChild<QLabel*>(QString::fromLatin1(label)))
            caption->setBuddy(control);
    }
    // The diagnostic memo and button are never shown: as windows of their own that never open
    // they leave the accessibility tree, which lists only a widget's child controls.
    for (QWidget* diagnostic :
         {static_cast<QWidget*>(testLines), static_cast<QWidget*>(testButton)}) {
        const QRect place = diagnostic->geometry();
        diagnostic->setWindowFlag(Qt::Window);
        diagnostic->setGeometry(place);
        diagnostic->hide();
    }
}
