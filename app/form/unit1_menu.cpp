// The window's menu and its commands: WEB SITE, RESET, EXIT, the progressions, undo and redo,
// and the session's files (Open, Save, Export), with the question EXIT and Open ask before
// unsaved spins are lost.
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <variant>

#include "carnet/carnet_page.h"
#include "files/session_files.h"
#include "form/unit1.h"
#include "form/web_site.h"
#include "journal/window_journal.h"
#include "look/menu_icons.h"
#include "look/menu_style.h"
#include "preferences/preferences_dialog.h"
#include "preferences/wheel_label.h"
#include "table/table_page.h"

using namespace veltrix::window;

namespace {

// Ties one top-level menu to the bar. The style is set on the menu as well as on the bar because
// Qt does not pass a widget's style down to its children. The "&" in the title marks the letter
// that opens the menu with Alt.
QMenu* styledMenu(QMenuBar* bar, QStyle* style, const char* name, const QImage& icon,
                  const char* title) {
    QMenu* menu = bar->addMenu(iconOf(icon), QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(name));
    menu->setStyle(style);
    return menu;
}

}  // namespace

// Builds both menus first and connects their handlers last, from one table, because the connecting
// loop reads the action members and needs each one filled by then. The speak action is made and
// named here but has no entry in that table.
void TForm1::createMenu() {
    auto* style = new MenuStyle();
    // QWidget::setStyle() takes no ownership, so the window has to own the style that the bar and
    // both menus share.
    style->setParent(this);
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setStyle(style);

    optionsMenu = styledMenu(bar, style, "MenuItem1", optionsMenuImage(), "&OPTIONS");
    webSiteAction = optionsMenu->addAction(iconOf(webSiteImage()), QStringLiteral("&WEB SITE"));
    resetAction = optionsMenu->addAction(iconOf(resetImage()), QStringLiteral("&RESET"));
    optionsMenu->addSeparator();
    undoAction = optionsMenu->addAction(tr("&Undo"));
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = optionsMenu->addAction(tr("Re&do"));
    // The first sequence is the one the menu shows; Ctrl+Y works beside it.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    optionsMenu->addSeparator();
    openAction = optionsMenu->addAction(tr("&Open spins..."));
    openAction->setShortcut(QKeySequence::Open);
    saveAction = optionsMenu->addAction(tr("&Save spins..."));
    saveAction->setShortcut(QKeySequence::Save);
    exportAction = optionsMenu->addAction(tr("&Export carnet..."));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    optionsMenu->addSeparator();
    wheelAction = optionsMenu->addAction(tr("W&heel..."));
    wheelAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    preferencesAction = optionsMenu->addAction(tr("Pre&ferences..."));
    // Ctrl+, where the desktop names no key of its own for preferences.
    QList<QKeySequence> preferenceKeys = QKeySequence::keyBindings(QKeySequence::Preferences);
    const QKeySequence comma(Qt::CTRL | Qt::Key_Comma);
    // The menu shows the first key of the list, so Ctrl+, goes in front and the desktop's own keys
    // keep working behind it. A list that already holds it is left as it is, which avoids a
    // duplicate; an empty list ends up with Ctrl+, alone.
    if (!preferenceKeys.contains(comma)) preferenceKeys.prepend(comma);
    preferencesAction->setShortcuts(preferenceKeys);
    // The same switch as the Hands-free page's "speak the advice".
    speakAction = optionsMenu->addAction(tr("Spea&k the advice"));
    speakAction->setObjectName(QStringLiteral("MenuItemSpeak"));
    speakAction->setCheckable(true);
    optionsMenu->addSeparator();
    exitAction = optionsMenu->addAction(iconOf(exitImage()), QStringLiteral("E&XIT"));

    progressionsMenu =
        styledMenu(bar, style, "MenuItem6", progressionsMenuImage(), "&PROGRESSIONI");
    imbattibileAction = progressionsMenu->addAction(QStringLiteral("&IMBATTIBILE"));
    martingalaAction = progressionsMenu->addAction(QStringLiteral("&MARTINGALA"));
    // Check marks, but set by the handlers: the entries are not a toggle or a group.
    imbattibileAction->setCheckable(true);
    martingalaAction->setCheckable(true);

    // Each command of the menu: its action, the object name it is found by, and its handler.
    struct Command {
        // Pointers to members rather than to objects: the table is a compile-time constant shared
        // by all windows, and each window applies it to its own actions through "this".
        QAction* TForm1::*action;
        const char* name;
        void (TForm1::*handler)();
    };
    static constexpr Command COMMANDS[] = {
        {&TForm1::webSiteAction, "MenuItem3", &TForm1::MenuItem3Click},
        {&TForm1::resetAction, "MenuItem4", &TForm1::MenuItem4Click},
        {&TForm1::exitAction, "MenuItem5", &TForm1::MenuItem5Click},
        {&TForm1::imbattibileAction, "MenuItem7", &TForm1::MenuItem7Click},
        {&TForm1::martingalaAction, "MenuItem8", &TForm1::MenuItem8Click},
        {&TForm1::undoAction, "MenuItemUndo", &TForm1::MenuItemUndoClick},
        {&TForm1::redoAction, "MenuItemRedo", &TForm1::MenuItemRedoClick},
        {&TForm1::openAction, "MenuItemOpen", &TForm1::MenuItemOpenClick},
        {&TForm1::saveAction, "MenuItemSave", &TForm1::MenuItemSaveClick},
        {&TForm1::exportAction, "MenuItemExport", &TForm1::MenuItemExportClick},
        {&TForm1::wheelAction, "MenuItemWheel", &TForm1::MenuItemWheelClick},
        {&TForm1::preferencesAction, "MenuItemPreferences", &TForm1::MenuItemPreferencesClick},
    };
    // A new command needs its action created above and a row in the table. triggered() also
    // carries a checked flag, which Qt drops because the handlers take no argument.
    for (const Command& command : COMMANDS) {
        QAction* action = this->*command.action;
        action->setObjectName(QString::fromLatin1(command.name));
        connect(action, &QAction::triggered, this, command.handler);
    }

    // F10 opens the menu bar, as on most desktops.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(optionsMenu->menuAction()); });
}

// ---- The commands ----------------------------------------------------------------------------

void TForm1::MenuItem3Click() {
    // The launch is kept in a variable so that the message can show the very command that failed.
    const BrowserLaunch launch = browserLaunch(webSiteAddress());
    const QString error = startBrowser(launch);
    if (error.isEmpty()) return;
    QMessageBox::critical(this, windowTitle(),
                          tr("The web browser could not be started.\n\nCommand line: %1\nError: %2")
                              .arg(launch.commandLine(), error));
}

void TForm1::MenuItem4Click() {
    guarded([this] {
        table_->RESET();  // YT, the ledger counts and the banked totals
        for (SessionPage* page : pages_) page->carnetReset();
        CLTEXTSE();
        updateCommands();
    });
}

// Goes through closeEvent(), so EXIT asks the same question as the window's own close button.
void TForm1::MenuItem5Click() {
    close();
}

// Qt flips a checkable entry's mark before this handler runs, so choosing the progression already
// in use would clear its mark. showSettings() therefore follows the selection even when nothing
// was changed.
void TForm1::MenuItem7Click() {
    guarded([this] { table_->selectProgression(veltrix::Progression::IMBATTIBILE); });
    showSettings();
}

void TForm1::MenuItem8Click() {
    guarded([this] { table_->selectProgression(veltrix::Progression::MARTINGALA); });
    showSettings();
}

// The table steps back first and the ledger follows it, given the table as it is after the step.
// With nothing to undo the ledger must not move: guardAdvice() and checkReality() do nothing while
// the two differ in length.
void TForm1::MenuItemUndoClick() {
    guarded([this] {
        if (!table_->undo()) return;
        ledger_.undone(*table_);
        archiveSoon();
        showSession(true);
    });
}

// The mirror of undo, with the same order: table, ledger, archive, then the display.
void TForm1::MenuItemRedoClick() {
    guarded([this] {
        if (!table_->redo()) return;
        ledger_.redone(*table_);
        archiveSoon();
        showSession(true);
    });
}

void TForm1::MenuItemPreferencesClick() {
    preferences_->exec();
}

void TForm1::MenuItemWheelClick() {
    wheelLabel_->ask(this);
}

// ---- The session's files ---------------------------------------------------------------------

bool TForm1::hasUnsavedSpins() const {
    // An empty table has nothing to lose, whatever its revision. Otherwise the log's revision is
    // compared with the one noted at the last successful save or open.
    return table_->spinCount() > 0 && table_->logRevision() != savedRevision_;
}

// Does not ask about unsaved spins; the caller does that first. The file is read into a table of
// its own, and a failed or cancelled read returns before replaceSession(), so the present session
// is not replaced.
bool TForm1::openSpins(const QString& path) {
    OpenResult read = readSpinFile(path, *table_, this);
    if (const auto* failed = std::get_if<OpenFailed>(&read)) {
        showMessage(failed->text);
        return false;
    }
    auto* opened = std::get_if<OpenedSpins>(&read);
    if (opened == nullptr) return false;  // cancelled
    // Made while the opened table is still in place: the move into replaceSession() below empties
    // that pointer.
    const QString report = openedReport(shownName(QFileInfo(path).fileName()), *opened);
    veltrix::PlayLedger ledger;
    ledger.opened(*opened->table);
    replaceSession(std::move(opened->table), std::move(ledger));
    // From here on table_ is the opened table, so the journal starts from the new session and its
    // revision counts as saved.
    if (journal_) journal_->begin(*table_);
    savedRevision_ = table_->logRevision();
    showMessage(report);
    return true;
}

// The saved revision moves on only after a successful write. After a failure the spins still count
// as unsaved, and EXIT or Open will ask again.
bool TForm1::saveSpins(const QString& path) {
    const QString error = saveSpinFile(path, *table_, &ledger_);
    if (!error.isEmpty()) {
        showMessage(tr("The spins could not be saved to %1:\n%2").arg(shownName(path), error));
        return false;
    }
    savedRevision_ = table_->logRevision();
    return true;
}

// Leaves savedRevision_ alone: an exported carnet does not count as saving the spins.
bool TForm1::exportCarnet(const QString& path) {
    const QString error = exportCarnetFile(path, *table_);
    if (error.isEmpty()) return true;
    showMessage(tr("The carnet could not be exported to %1:\n%2").arg(shownName(path), error));
    return false;
}

// The question comes before the file dialog, so a player who cancels it never gets to choose a
// file. An empty path means that the dialog was cancelled.
void TForm1::MenuItemOpenClick() {
    if (!askBeforeLosingSpins()) return;
    const QString path = askFileName({tr("Open spins"), tr("Spins (*.txt *.csv);;All files (*)")});
    if (!path.isEmpty()) openSpins(path);
}

void TForm1::MenuItemSaveClick() {
    const QString path = askFileName({tr("Save spins"), tr("Spins (*.txt);;All files (*)"), true});
    if (!path.isEmpty()) saveSpins(path);
}

void TForm1::MenuItemExportClick() {
    const QString path = askFileName({tr("Export carnet"), tr("CSV (*.csv);;All files (*)"), true});
    if (!path.isEmpty()) exportCarnet(path);
}

// When chooseFile_ is set it answers in place of the dialogs. Both ways give an empty path for
// "cancelled", which the callers test.
QString TForm1::askFileName(const FileQuestion& question) {
    if (chooseFile_) return chooseFile_(question);
    return question.saving
               ? QFileDialog::getSaveFileName(this, question.title, QString(), question.filter)
               : QFileDialog::getOpenFileName(this, question.title, QString(), question.filter);
}

// True means that the caller may drop the session: nothing was unsaved, the player discarded it,
// or the save succeeded. Escape counts as Cancel, as the box has that button.
bool TForm1::askBeforeLosingSpins() {
    if (!hasUnsavedSpins()) return true;
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("The session has spins that were not saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedSession"));
    box.setDefaultButton(QMessageBox::Save);
    box.button(QMessageBox::Save)->setText(tr("&Save"));
    box.button(QMessageBox::Discard)->setText(tr("&Discard"));
    box.button(QMessageBox::Cancel)->setText(tr("&Cancel"));
    const int answer = box.exec();
    if (answer == QMessageBox::Discard) return true;
    if (answer != QMessageBox::Save) return false;
    MenuItemSaveClick();
    // The save command returns nothing, so its success is read from the revision. If the player
    // picks Save and then cancels the file dialog, the spins are still unsaved and the answer is
    // false, which keeps the session.
    return !hasUnsavedSpins();
}

// Nothing is archived, ended or stored until the question is answered, so a cancelled close leaves
// the session running. Discard passes too, and the archive is still written then: it is separate
// from the player's own file.
void TForm1::closeEvent(QCloseEvent* event) {
    if (askBeforeLosingSpins()) {
        // A clean end: nothing to offer at the next start, once the archive holds the session.
        // When it cannot, the journal stays, and the next start offers the session again.
        const bool archived = writeArchive(true);
        if (journal_ && archived) journal_->end();
        if (settings_ != nullptr) saveSettings();
        event->accept();
    } else {
        event->ignore();
    }
}
