/*
 * Builds the main window and links its controls to one session object, table_. A spin comes from
 * typed digits or the RND button, passes through SETTEXT into table_->spin, and returns through
 * SpinDisplay, which brings the lists, chart, carnet and stake boxes up to date. Setting controls
 * hand their values to table_ by signals, while showSettings carries them the other way with those
 * signals blocked. The views read the session through a pointer to it, so it has to outlive them.
 * Shown stakes are kept twice, in the boxes and in shownStakes_, from which the line of advised
 * bets is written.
 */
#include "unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "balance_chart.h"
#include "carnet_columns.h"
#include "carnet_model.h"
#include "chance_family.h"
#include "event_words.h"
#include "menu_icons.h"
#include "number_fit.h"
#include "session_lists.h"
#include "spin_cycle.h"
#include "status_text.h"
#include "web_site.h"
#include "window_fonts.h"
#include "window_journal.h"

using namespace veltrix::window;

namespace {

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A stake box's text, then its colours.
void showStake(QLineEdit* box, const QString& text, const QColor& background,
               const QColor& foreground) {
    // The palette is a copy, so the new colours take effect when it is handed back to the box.
    box->setText(text);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, foreground);
    box->setPalette(palette);
}

// The text with room to break its long runs: a zero-width space after each '/' and before each
// \xNN escape of a run longer than a line holds, and every RUN_MAX characters where neither
// comes. A message box breaks lines only between words, so a token of escaped bytes or a long
// path would be cut at its edge.
QString breakableText(const QString& text) {
    constexpr qsizetype RUN_MAX = 32;
    constexpr QChar BREAK(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype runStart = 0;
    while (runStart < text.size()) {
        qsizetype runEnd = runStart;
        while (runEnd < text.size() && !text[runEnd].isSpace()) ++runEnd;
        const QStringView run = QStringView(text).sliced(runStart, runEnd - runStart);
        if (run.size() <= RUN_MAX) {
            out += run;
        } else {
            // Counts the characters since the last break. A run of 70 letters is broken after 32
            // and again after 64, giving pieces of 32, 32 and 6.
            qsizetype sinceBreak = 0;
            for (qsizetype i = 0; i < run.size(); ++i) {
                const bool escape = run[i] == u'\\' && i + 1 < run.size() && run[i + 1] == u'x';
                // The test on sinceBreak keeps an escape that directly follows a slash from
                // getting a second break, and a run from starting with one.
                if (sinceBreak > 0 && (escape || sinceBreak == RUN_MAX)) {
                    out += BREAK;
                    sinceBreak = 0;
                }
                out += run[i];
                ++sinceBreak;
                // A slash that ends the run gets no break, since the whitespace or the end of the
                // text follows it anyway.
                if (run[i] == u'/' && i + 1 < run.size()) {
                    out += BREAK;
                    sinceBreak = 0;
                }
            }
        }
        while (runEnd < text.size() && text[runEnd].isSpace()) out += text[runEnd++];
        // A text that starts with whitespace gives an empty run first; the whitespace is then
        // copied as it stands, so each pass moves forward by at least one character and the loop
        // ends.
        runStart = runEnd;
    }
    return out;
}

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Typing goes to a field the player can write in; anywhere else it enters a spin.
bool takesTyping(const QWidget* widget) {
    // A read-only field does not count, so digits pressed while it has the focus still go to the
    // table. With no focused widget the casts give null and the answer is false.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return !text->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

}  // namespace

// What the core's spin cycle shows, and where: the window's side of runSpin. The Table has
// recorded the spin before the carnet row reaches the view, so the lists read it from there.
class TForm1::SpinDisplay final : public veltrix::SpinView {
  public:
    // Made on the stack in SETTEXT for a single spin, so the reference to the form cannot outlive
    // the form.
    explicit SpinDisplay(TForm1& form) : form_(form) {}

    void carnetRowAdded(const veltrix::CarnetRow& row) override {
        // SETTABEL brings the carnet and its column widths up to date; syncViews covers the spin
        // list, the history lists and the chart, which SETTABEL leaves alone.
        form_.SETTABEL(row);
        form_.syncViews();
    }
    void stakesShown(const veltrix::StakeBoxes& boxes) override { form_.SETMISES(boxes); }
    void stopAlert(const veltrix::StopAlert& alert) override {
        // Any kind other than STOP_LOSE is shown as a stop-win.
        if (alert.kind == veltrix::StopAlert::Kind::STOP_LOSE) {
            form_.STOPLOSE(alert.message);
        } else {
            form_.STOPWIN(alert.message);
        }
    }

  private:
    TForm1& form_;
};

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), table_(std::make_unique<veltrix::Table>()) {
    setWindowTitle(QStringLiteral("VELTRIX"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowIcon(applicationIcon());
    setFont(windowFont());

    createMenu();
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(tabs);
    // The pages are made without a parent; addTab below gives them to the tab widget, which then
    // deletes them with itself.
    tableTab = new QWidget();
    carnetTab = new QWidget();
    optionsTab = new QWidget();
    chartTab = new QWidget();
    riskTab = new QWidget();
    tableTab->setObjectName(QStringLiteral("TabSheet1"));
    carnetTab->setObjectName(QStringLiteral("TabSheet2"));
    optionsTab->setObjectName(QStringLiteral("TabSheet3"));
    chartTab->setObjectName(QStringLiteral("TabSheet4"));
    riskTab->setObjectName(QStringLiteral("TabSheet5"));
    // Alt+T, Alt+C, Alt+I, Alt+H, Alt+R: letters the menus (Alt+O, Alt+P) leave free.
    tabs->addTab(tableTab, QStringLiteral("&Table"));
    tabs->addTab(carnetTab, QStringLiteral("&CARNET"));
    tabs->addTab(optionsTab, QStringLiteral("opt&ions"));
    tabs->addTab(chartTab, QStringLiteral("C&HART"));
    tabs->addTab(riskTab, QStringLiteral("&RISK"));
    createTableTab();
    createCarnetTab();
    createOptionsTab();
    createChartTab();
    createRiskTab();
    tabs->setCurrentWidget(tableTab);

    move(529, 150);
    // The menu bar takes its height from the window, so it is added here to leave the pages the
    // full CLIENT_HEIGHT.
    resize(CLIENT_WIDTH, CLIENT_HEIGHT + menuBar()->sizeHint().height());
    // Comes last because it uses the controls that the create methods have made.
    FormCreate();
}

// Members are destroyed before the QMainWindow base deletes its child widgets, so table_ would be
// gone before the views if they were left to the base. Taking the central widget out and deleting
// it here reverses that order.
TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    // Focus moves while the window's widgets are torn down; the ring reads members of this
    // window, which are gone by then.
    disconnect(focusFollower_);
    // The views read the session to their last event, so they go while it is still there.
    delete takeCentralWidget();
}

void TForm1::FormCreate() {
    // The wheel tables are filled by the engine's own start-up.
    CLTEXTSE();
    SETHEAD();
    testLines->hide();
    testButton->hide();
    martingalaAction->setChecked(true);
    table_->selectProgression(veltrix::Progression::MARTINGALA);  // the track bar stays at 1
    spinListModel_->setTable(table_.get());
    for (HistoryListModel* list : historyLists_) list->setTable(table_.get());
    carnet_->setTable(table_.get());
    chart_->setTable(table_.get());
    // Connected after the starting progression is chosen, so these handlers pass on just the
    // changes that come later.
    connectSettings();
    setTabOrders();
    setUpKeyboard();
    nameControls();
    updateCommands();
    updateSeedTip();
    updateRidValue();
    // Typing a number works from the start: the felt holds the focus, not a field.
    felt->setFocus();
    // Installed on the application, so that keys are seen before the focused widget gets them. The
    // destructor takes it off again.
    qApp->installEventFilter(this);
}

void TForm1::setDrawSeed(std::uint64_t seed) {
    table_->seedDraw(seed);
    // The tooltip reads the seed back from the session, so it has to follow seedDraw.
    updateSeedTip();
    riskSeedBox->setText(QString::number(seed));
}

void TForm1::updateSeedTip() {
    const QString seed = QString::number(table_->drawSeed());
    rndButton->setToolTip(tr("seed %1: veltrix --seed=%1 repeats these draws").arg(seed));
}

// Runs a command and turns a std::exception into a message box, so that it does not escape into
// Qt's event loop. The rest of the command is skipped after a throw, but the caller's statements
// after guarded still run; the progression handlers depend on this.
template <typename Command>
void TForm1::guarded(Command&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        showMessage(QString::fromLocal8Bit(error.what()));
    }
}

// ---- The spin cycle --------------------------------------------------------------------------

bool TForm1::SETTEXT(std::int32_t n) {
    // Returns true when the spin was accepted, and false after telling the player that the carnet
    // is full. The display is called back while table_->spin runs, so the views are already
    // current when it returns. Exceptions are left to the guarded call around it, in enterSpin or
    // rndClick.
    SpinDisplay display(*this);
    const veltrix::SpinOutcome outcome = table_->spin(n, display);
    updateCommands();
    if (outcome == veltrix::SpinOutcome::ACCEPTED) return true;
    showMessage(tr("The carnet is full: it holds %1 spins.\n"
                   "\"RESET\" in the OPTIONS menu starts a new carnet.")
                    .arg(veltrix::Engine::CARNET_CAPACITY));
    return false;
}

void TForm1::enterSpin(std::int32_t n) {
    // Digits still being typed stay on show, because they belong to the next number.
    if (typed_.isEmpty()) setTypedText({});  // an old "not on the wheel" is no longer news
    guarded([&] { SETTEXT(n); });
}

void TForm1::syncViews() {
    spinListModel_->sync();
    for (HistoryListModel* list : historyLists_) list->sync();
    chart_->sync();
}

void TForm1::SETTABEL(const veltrix::CarnetRow& row) {
    // Only the new row is measured here, on top of the widths found so far; showSession and
    // resetClick start the widths over.
    carnet_->sync();
    carnetColumns_->fitRow(row);
}

void TForm1::SETHEAD() {
    carnet_->setHeadings(veltrix::carnetHeadings());
    carnetColumns_->fitHeadings(*carnet_);
}

// Redraws everything after the session changed other than by a spin. With sameSession the views
// keep their table and catch up with it, as after undo and redo; otherwise they are pointed at the
// object table_ now holds.
void TForm1::showSession(bool sameSession) {
    if (sameSession) {
        spinListModel_->sync();
        for (HistoryListModel* list : historyLists_) list->sync();
        carnet_->sync();
        chart_->invalidate();
    } else {
        spinListModel_->setTable(table_.get());
        for (HistoryListModel* list : historyLists_) list->setTable(table_.get());
        carnet_->setTable(table_.get());
        chart_->setTable(table_.get());
    }
    const auto& spins = table_->spins();
    // An undone row may have been the widest, so the widths start over and are fitted to the rows
    // of the current carnet. With 120 spins and a carnet start of 100, the rows at 100 to 119 are
    // measured.
    carnetColumns_->reset(*carnet_);
    for (std::size_t i = table_->carnetStart(); i < spins.size(); ++i)
        carnetColumns_->fitRow(spins[i].row);
    if (carnet_->rowsWritten() == 0) {
        CLTEXTSE();
    } else {
        // The advice is worked out again from the last spin's row and the pairs now switched on,
        // not remembered from when that spin was played.
        SETMISES(veltrix::stakeAdvice(spins.back().row, table_->settings().chances));
    }
    updateCommands();
}

void TForm1::showSettings() {
    const veltrix::TableSettings& settings = table_->settings();
    {
        // Without the blockers, setting the first switch would run the handler in connectSettings,
        // which reads all three switches and would write the two not yet updated back into the
        // session. The blockers end with this block.
        const QSignalBlocker blockers[] = {
            QSignalBlocker(ridTrackBar),       QSignalBlocker(redBlackSwitch),
            QSignalBlocker(passeManqueSwitch), QSignalBlocker(evenOddSwitch),
            QSignalBlocker(stopLoseBox),       QSignalBlocker(stopWinBox),
            QSignalBlocker(tableMaxBox),       QSignalBlocker(alertOnceBox)};
        ridTrackBar->setValue(settings.rid);
        redBlackSwitch->setChecked(settings.chances[veltrix::RED_BLACK]);
        passeManqueSwitch->setChecked(settings.chances[veltrix::PASSE_MANQUE]);
        evenOddSwitch->setChecked(settings.chances[veltrix::EVEN_ODD]);
        stopLoseBox->setValue(settings.stopLoss);
        stopWinBox->setValue(settings.stopWin);
        tableMaxBox->setValue(static_cast<int>(settings.tableMax));
        alertOnceBox->setChecked(settings.alertOnce);
    }
    const bool imbattibile = table_->progression() == veltrix::Progression::IMBATTIBILE;
    imbattibileAction->setChecked(imbattibile);
    martingalaAction->setChecked(!imbattibile);
    // The blocked signals would have updated the chart's pairs and the rid label, so both are done
    // by hand.
    chart_->setPairs(settings.chances);
    updateRidValue();
}

void TForm1::updateCommands() {
    undoAction->setEnabled(table_->canUndo());
    redoAction->setEnabled(table_->canRedo());
}

void TForm1::updateRidValue() {
    ridValue->setText(QString::number(ridTrackBar->value()));
    ridTrackBar->setAccessibleName(
        QStringLiteral("Rid. Progressione, %1").arg(ridTrackBar->value()));
}

// ---- Settings: each control hands its value to the session as it changes ---------------------

void TForm1::connectSettings() {
    connect(ridTrackBar, &QSlider::valueChanged, this, [this](int rid) {
        // The progression menu moves the track bar to the rid it has already set.
        if (rid != table_->settings().rid) guarded([&] { table_->setRid(rid); });
        updateRidValue();
    });
    for (QCheckBox* box : {redBlackSwitch, passeManqueSwitch, evenOddSwitch}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            // The array is filled by position, so the switches must keep the order of RED_BLACK,
            // PASSE_MANQUE and EVEN_ODD, the indexes by which showSettings reads them back.
            const std::array<bool, veltrix::CHANCE_PAIRS> chances{redBlackSwitch->isChecked(),
                                                                  passeManqueSwitch->isChecked(),
                                                                  evenOddSwitch->isChecked()};
            // Must come before showAdvisedBets, which takes the pairs from the session's settings
            // and not from the switches.
            guarded([&] { table_->setChances(chances); });
            chart_->setPairs(chances);
            showAdvisedBets();  // the net result of the pairs switched on
        });
    }
    connect(stopLoseBox, &QSpinBox::valueChanged, this,
            [this](int limit) { guarded([&] { table_->setStopLoss(limit); }); });
    connect(stopWinBox, &QSpinBox::valueChanged, this,
            [this](int limit) { guarded([&] { table_->setStopWin(limit); }); });
    connect(tableMaxBox, &QSpinBox::valueChanged, this,
            [this](int tableMax) { guarded([&] { table_->setTableMax(tableMax); }); });
    connect(alertOnceBox, &QCheckBox::toggled, this,
            [this](bool on) { guarded([&] { table_->setAlertOnce(on); }); });
}

// ---- Stake boxes -----------------------------------------------------------------------------

QLineEdit* TForm1::stakeBox(std::int32_t selector) const {
    // The selector must lie in XR to XP: XR gives index 0 and XR + 2 gives index 2. MISECHS checks
    // this first, and the loops stay inside the range.
    return stakeBoxes_[static_cast<std::size_t>(selector - veltrix::XR)];
}

void TForm1::CLTEXTSE() {
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        showStake(stakeBox(selector), QStringLiteral("0"), IDLE_STAKE, IDLE_STAKE_TEXT);
        stakeBox(selector)->setAccessibleDescription(tr("no bet"));
    }
    // Cleared together with the boxes, since the line of advised bets is written from this copy
    // and would otherwise still name the old bets.
    shownStakes_ = {};
    showAdvisedBets();
}

// Lights one box with the stake last given to SETPUNTA, so that call has to come first. A selector
// that belongs to no box is ignored.
void TForm1::MISECHS(std::int32_t selector) {
    if (!veltrix::StakeBoxes::isSelector(selector)) return;
    showStake(stakeBox(selector), GETSPUNTA(), ADVISED_STAKE, ADVISED_STAKE_TEXT);
    shownStakes_.at(selector) = {GETPUNTA(), true};
    stakeBox(selector)->setAccessibleDescription(tr("advised: %1").arg(GETSPUNTA()));
    showAdvisedBets();
}

QString TForm1::GETSPUNTA() const {
    return numberText(GETPUNTA());
}

void TForm1::SETMISES(const veltrix::StakeBoxes& boxes) {
    // Clearing first puts out sides that are no longer advised. If red 4 and odd 1 were lit and
    // the new boxes hold only red 8, odd goes back to 0 and red shows 8.
    CLTEXTSE();
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        const veltrix::StakeBox& box = boxes.at(selector);
        if (!box.advised) continue;
        SETPUNTA(box.stake);
        MISECHS(selector);
    }
}

void TForm1::showAdvisedBets() {
    const auto& chances = table_->settings().chances;
    // Summed anew on each call, so the figure follows new spins as well as pairs switched on or
    // off.
    const veltrix::Amount net = veltrix::window::sessionNet(table_->engine(), chances);
    advisedBets->setLines({utf8(veltrix::window::nextBetsText(shownStakes_)),
                           utf8(veltrix::window::netResultText(net))});
}

// ---- Alerts ----------------------------------------------------------------------------------

void TForm1::STOPLOSE(std::string_view message) {
    showMessage(latin1(message));
}

void TForm1::STOPWIN(std::string_view message) {
    showMessage(latin1(message));
}

void TForm1::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), breakableText(text), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("VeltrixMessage"));
    // Blocks until the player closes the box. A stop alert therefore holds up the spin that raised
    // it, and an RND run waits with it.
    box.exec();
}

// ---- Typing a number -------------------------------------------------------------------------

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // ShortcutOverride is let in for numberBoxKey alone; the typing code further down takes key
    // presses only.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    // An application-wide filter also sees events for objects that are not widgets and for other
    // windows; both are passed on untouched.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this) return false;
    // An open menu or message box needs its own keys, such as Return and Escape.
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    if (numberBoxKey(QApplication::focusWidget(), event)) return true;
    // Qt sends ShortcutOverride ahead of the KeyPress for the same key, so acting on both would
    // enter a digit twice.
    if (event->type() != QEvent::KeyPress) return false;
    if (takesTyping(QApplication::focusWidget())) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad digits carry the keypad modifier, and some layouts, the French one among them, need
    // Shift for digits. Combinations with Ctrl, Alt or Meta are left to the shortcuts.
    if ((key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier) {
        return false;
    }
    return handleTypedKey(key->key());
}

// Returns true when the key was used, which stops it from reaching the focused widget. Pressing 1,
// 7 and Return builds "1", then "17", and enters 17 as a spin.
bool TForm1::handleTypedKey(int key) {
    constexpr qsizetype DIGITS_MAX = 3;  // enough to say why "100" is refused
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // A fourth digit is dropped but still counts as taken: 1, 2, 3, 4 leaves "123".
        if (typed_.size() < DIGITS_MAX) typed_.append(QChar(u'0' + (key - Qt::Key_0)));
        setTypedText(typed_);
        return true;
    }
    // With nothing typed, Backspace, Escape and Return keep their usual meaning for the focused
    // widget.
    if (typed_.isEmpty()) return false;
    switch (key) {
        case Qt::Key_Backspace:
            typed_.chop(1);
            setTypedText(typed_);
            return true;
        case Qt::Key_Escape:
            typed_.clear();
            setTypedText(typed_);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterTyped();
            return true;
        default:
            return false;
    }
}

// Changes the label alone. It can show a refusal while typed_ is empty, so the two must not be
// taken for the same state.
void TForm1::setTypedText(const QString& text) {
    typedNumber->setText(text);
}

// The digits are read as veltrix-replay reads a token, so both refuse the same numbers ("00",
// the double zero, among them) with the same words.
void TForm1::enterTyped() {
    // Emptied before parsing, so after a refusal the next digit starts a new number and replaces
    // the message.
    const QString typed = std::exchange(typed_, QString());
    veltrix::TableEvent event;
    try {
        event = veltrix::formats::parseEventToken(typed.toStdString());
    } catch (const veltrix::formats::TokenError& error) {
        setTypedText(QString::fromLatin1(error.what()));
        return;
    }
    setTypedText({});
    if (event.kind == veltrix::TableEvent::Kind::SPIN) enterSpin(event.value);
}

// ---- Buttons ---------------------------------------------------------------------------------

void TForm1::rndClick() {
    // One draw per session: each click goes on where the last one stopped.
    guarded([this] {
        // Read once, so the length of the run is fixed before the first spin.
        const int count = rndCountBox->value();
        for (int i = 0; i < count; ++i) {
            // Stopping at the first refusal gives one message instead of one for each spin left:
            // with 10 asked for and room for 3, three are entered and the fourth reports the full
            // carnet. An exception ends the run as well, through guarded.
            if (!SETTEXT(table_->drawSpin())) break;  // a full carnet ends the run
        }
    });
}

void TForm1::testClick() {
    const veltrix::Rout& wheel = table_->engine().wheel();
    const std::int64_t latest = wheel.GETCN();
    // testLines holds one empty line from the start: each line goes below the last one.
    QTextCursor end(testLines->document());
    // This cursor is separate from the memo's own, so adding a line does not move the caret or the
    // selection there.
    end.movePosition(QTextCursor::End);
    end.insertText(QLatin1Char('\n') + latin1(wheel.GETCOL(latest)) + QStringLiteral(" test  ") +
                   latin1(wheel.GETDOZZ(latest)));
}

// ---- Menu ------------------------------------------------------------------------------------

void TForm1::webSiteClick() {
    const BrowserLaunch launch = browserLaunch(webSiteAddress());
    const QString error = startBrowser(launch);
    // An empty string means that the browser was started.
    if (error.isEmpty()) return;
    // Passing both values in one arg call fills the places in a single pass, so a %2 inside the
    // command line is not replaced by the error text.
    QMessageBox::critical(this, windowTitle(),
                          tr("The web browser could not be started.\n\nCommand line: %1\nError: %2")
                              .arg(launch.commandLine(), error));
}

void TForm1::resetClick() {
    guarded([this] {
        table_->RESET();  // YT, the ledger counts and the banked totals
        // The carnet, its widths and the stake boxes are refreshed; the spin list, the history
        // lists and the chart are left as they are. If RESET throws, none of this runs.
        carnet_->sync();
        carnetColumns_->reset(*carnet_);
        CLTEXTSE();
        updateCommands();
    });
}

void TForm1::exitClick() {
    close();
}

void TForm1::imbattibileClick() {
    guarded([this] { table_->selectProgression(veltrix::Progression::IMBATTIBILE); });
    // Runs even when the change was refused, so the menu's check marks go back to the progression
    // the session really has. It also moves the track bar to the session's rid.
    showSettings();
}

void TForm1::martingalaClick() {
    guarded([this] { table_->selectProgression(veltrix::Progression::MARTINGALA); });
    showSettings();
}

void TForm1::undoClick() {
    guarded([this] {
        // The views are redrawn only if undo reports that it changed something.
        if (table_->undo()) showSession(true);
    });
}

void TForm1::redoClick() {
    guarded([this] {
        if (table_->redo()) showSession(true);
    });
}
