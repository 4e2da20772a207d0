// The window's journal as a player meets it: a window that did not close cleanly is offered
// back whole on the next start, a clean EXIT leaves nothing to offer, two windows keep to their
// own journals, and a journal that cannot be written is said once while play goes on.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>

#include "advice.h"
#include "carnet/carnet_model.h"
#include "journal/journal_text.h"
#include "window_driver.h"

using veltrix::window::test::fileContents;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

// Answers every question while it lives: the restore offer and EXIT's question with the
// button given (none: the default button, as Return does), and any other box with its one
// button. Keeps the texts of the offers.
class Answerer : public QObject {
  public:
    // A message box that runs its own event loop keeps the caller from returning, so the answer
    // has to come from inside that loop: a timer looks for an open box every 5 ms. The object must
    // therefore exist before the call that may open a box.
    explicit Answerer(QString button = {}) : button_(std::move(button)) {
        poll_.setInterval(5);
        connect(&poll_, &QTimer::timeout, this, &Answerer::answer);
        poll_.start();
    }
    QStringList offers;
    QStringList others;

  private:
    // Runs on every tick and acts only on a visible message box; another kind of modal window is
    // left alone. A box still open at the next tick is recorded again, so an offer count of 1 also
    // shows that the first answer closed it. `button_` must match a button of the box, or nothing
    // is clicked and the caller stays blocked.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return;
        if (box->objectName() == QLatin1String("RestoreJournal")) {
            offers.append(box->text());
        } else {
            others.append(box->text());
        }
        // Checked before `button_`, so a plain notice is dismissed even when the wanted answer,
        // such as "Later", is not among its buttons.
        if (box->buttons().size() == 1) {
            box->buttons().front()->click();
        } else if (button_.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            for (QAbstractButton* each : box->buttons()) {
                // The mnemonic mark is dropped from the copy that text() returns, so a button
                // labelled "&Save" matches "Save".
                if (each->text().remove(QLatin1Char('&')) == button_) each->click();
            }
        }
    }

    QString button_;
    QTimer poll_;
};

}  // namespace

// A crash is played by destroying a WindowDriver without choosing EXIT, which leaves its journal
// on disk for the next startWindow(). Windows of one test share the state folder under `dir_`;
// tests share none, since init() makes a new one each time.
class JournalWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void restoredSessionIsTheLostOne();
    void eachSpinIsInTheJournalBeforeItShows();
    void openBeginsTheJournalAnew();
    void cleanExitLeavesNothingToOffer_data();
    void cleanExitLeavesNothingToOffer();
    void laterKeepsTheJournalDiscardRemovesIt();
    void aJournalWithoutSpinsIsNotOffered();
    void garbageAfterTheSpinsIsNamedOnce();
    void twoWindowsKeepToTheirOwnJournals();
    void anUnwritableJournalIsSaidOnceAndPlayGoesOn_data();
    void anUnwritableJournalIsSaidOnceAndPlayGoesOn();

  private:
    // Starts the journal of a new window, answering its offer with `button` (none: Return).
    std::unique_ptr<WindowDriver> startWindow(const QString& button = {},
                                              QStringList* offers = nullptr);
    // Everything the window shows of its session, and what it would do next.
    QStringList shown(WindowDriver& window);
    // File names without their folder, sorted; empty while the folder does not exist.
    QStringList journals() const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString state_;
};

// Points the state folder into a fresh temporary directory before any window is made, so no test
// sees the journals of the user or of another test. The "state" folder itself is not created here:
// starting a journal has to do that.
void JournalWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    state_ = dir_->filePath(QStringLiteral("state"));
    qputenv("XDG_STATE_HOME", QFile::encodeName(state_));
}

// Also undoes the other path that the unwritable journal test puts into the variable.
void JournalWindowTest::cleanup() {
    qunsetenv("XDG_STATE_HOME");
}

// The answerer lives only for startJournal(), so later boxes, such as EXIT's question, need one of
// their own. `offers` is overwritten and not appended to, which lets a test pass the same list
// twice and still expect a size of 1.
std::unique_ptr<WindowDriver> JournalWindowTest::startWindow(const QString& button,
                                                             QStringList* offers) {
    auto window = std::make_unique<WindowDriver>();
    Answerer answerer(button);
    window->form().startJournal();
    if (offers != nullptr) *offers = answerer.offers;
    return window;
}

QStringList JournalWindowTest::journals() const {
    return QDir(state_ + QStringLiteral("/veltrix"))
        .entryList({QStringLiteral("*.journal")}, QDir::Files, QDir::Name);
}

// Flattens the session into one list, so that a single QCOMPARE covers it and names the first
// index that differs. Order matters: index 0 is the exported CSV and index 1 is Memo1, which
// twoWindowsKeepToTheirOwnJournals() picks out by position. Each call overwrites the same export
// file.
QStringList JournalWindowTest::shown(WindowDriver& window) {
    QStringList facts;
    const QString csv = dir_->filePath(QStringLiteral("export.csv"));
    if (!window.form().exportCarnet(csv)) return {QStringLiteral("no export")};
    facts.append(QString::fromLatin1(fileContents(csv)));
    // Each memo is joined into one entry, so the positions of the first facts do not depend on the
    // number of spins.
    for (const char* list : {"Memo1", "Memo3", "Memo4", "Memo5"})
        facts.append(window.lines(QString::fromLatin1(list)).join(QLatin1Char(' ')));
    const int rows = window.form().carnet().rowsWritten();
    facts.append(QStringLiteral("grid rows %1").arg(rows));
    // An empty grid has no last row; without the guard row -1 would be asked for.
    if (rows > 0) facts.append(window.carnetRow(rows - 1).join(QLatin1Char(',')));
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector)
        facts.append(window.stakeText(selector));
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBoxAlertOnce"})
        facts.append(
            QString::number(window.control<QCheckBox>(QString::fromLatin1(box))->isChecked()));
    for (const char* spin : {"SpinEdit2", "SpinEdit3", "SpinEdit4"})
        facts.append(QString::number(window.control<QSpinBox>(QString::fromLatin1(spin))->value()));
    facts.append(QString::number(window.control<QSlider>(QStringLiteral("TITrackBar1"))->value()));
    facts.append(window.control<QLabel>(QStringLiteral("RidValue"))->text());
    for (const char* action : {"MenuItem7", "MenuItem8"})
        facts.append(
            QString::number(window.control<QAction>(QString::fromLatin1(action))->isChecked()));
    // Whether undo and redo are enabled tells apart two sessions that look alike but differ in
    // their history.
    for (const char* action : {"MenuItemUndo", "MenuItemRedo"})
        facts.append(
            QString::number(window.control<QAction>(QString::fromLatin1(action))->isEnabled()));
    facts.append(window.control<QAbstractButton>(QStringLiteral("Button2"))->toolTip());
    return facts;
}

void JournalWindowTest::restoredSessionIsTheLostOne() {
    auto lost = startWindow();
    QStringList before;
    QStringList afterUndo;
    {
        ModalBoxCloser closer;  // the stop alerts
        // A fixed seed makes the drawn spins the same in every run of the test.
        lost->form().setDrawSeed(4242);
        lost->setValue("SpinEdit2", 2);
        lost->clickKeys({36, 36, 15, 11, 15, 0});
        lost->setValue("SpinEdit1", 30);
        lost->clickButton("Button2");
        lost->chooseMenu("MenuItem4");  // RESET
        lost->setChances(true, true, true);
        lost->setValue("TITrackBar1", 3);
        lost->setValue("TITrackBar1", 4);  // dragged: the log keeps the last value
        lost->clickKeys({7, 7, 22});
        lost->chooseMenu("MenuItem7");  // IMBATTIBILE
        lost->setValue("SpinEdit4", 3);
        lost->setChecked("CheckBoxAlertOnce", true);
        lost->clickButton("Button2");
        lost->chooseMenu("MenuItemUndo");
        lost->chooseMenu("MenuItemUndo");
        lost->chooseMenu("MenuItemRedo");
        lost->setValue("SpinEdit3", 1);
        lost->clickKeys({1, 2});
        lost->chooseMenu("MenuItemUndo");  // redo can give the 2 back
        // Taken with one step left to redo, so the restored window must have that step too.
        // `afterUndo` below is the state one undo further back, and the last redo must lead to
        // `before` again.
        before = shown(*lost);
        lost->chooseMenu("MenuItemRedo");
        lost->chooseMenu("MenuItemUndo");
        lost->chooseMenu("MenuItemUndo");
        afterUndo = shown(*lost);
        lost->chooseMenu("MenuItemRedo");
        QCOMPARE(shown(*lost), before);
    }
    QCOMPARE(journals().size(), 1);
    lost.reset();  // killed: the window never closed
    QCOMPARE(journals().size(), 1);

    QStringList offers;
    auto restored = startWindow({}, &offers);
    QCOMPARE(offers.size(), 1);
    // 6 keys and 30 draws before RESET, then 3 keys and 30 draws, make 69. Two undos and a redo
    // leave 68, the keys 1 and 2 make 70, and the last undo gives 69. Spins before RESET count
    // too.
    QVERIFY2(offers[0].contains(QStringLiteral("69 spins")), qPrintable(offers[0]));
    QCOMPARE(shown(*restored), before);
    // Coming back from the journal does not count as being saved.
    QVERIFY(restored->form().hasUnsavedSpins());
    // The undo history came back too, and the crashed window's journal became this one's.
    restored->chooseMenu("MenuItemUndo");
    QCOMPARE(shown(*restored), afterUndo);
    QCOMPARE(journals().size(), 1);
}

// Reads the journal file from within the grid's dataChanged signal. The last line on disk at that
// moment must already be the spin being shown; were it written afterwards, each entry would lag
// one spin behind.
void JournalWindowTest::eachSpinIsInTheJournalBeforeItShows() {
    auto window = startWindow();
    QStringList inJournal;
    const QString journal = state_ + QStringLiteral("/veltrix/") + journals().value(0);
    connect(&window->form().carnet(), &QAbstractItemModel::dataChanged, this, [&] {
        // Trimming drops the final newline; otherwise the last piece of the split would be empty.
        const QList<QByteArray> lines = fileContents(journal).trimmed().split('\n');
        inJournal.append(QString::fromLatin1(lines.back()));
    });
    ModalBoxCloser closer;
    std::int64_t clock = 1'766'092'445;
    // The clock moves one second per call, so the three entered spins must carry 445, 446 and 447
    // at the end of their times. A second reading for one spin would leave a gap.
    window->form().setClock([&clock] { return clock++; });
    window->clickKeys({17, 0, 36});
    window->form().setDrawSeed(9);
    window->setValue("SpinEdit1", 2);
    window->clickButton("Button2");
    // Three spins were entered and two drawn, so the drawn ones are at index 3 and 4.
    const QStringList spins = window->lines(QStringLiteral("Memo1"));
    // An entered spin goes with its time; a drawn one with its mark.
    QCOMPARE(inJournal, (QStringList{"at=1766092445 17", "at=1766092446 0", "at=1766092447 36",
                                     "rnd " + spins[3], "rnd " + spins[4]}));
}

void JournalWindowTest::openBeginsTheJournalAnew() {
    const QString file = dir_->filePath(QStringLiteral("spins.txt"));
    QFile spins(file);
    QVERIFY(spins.open(QIODevice::WriteOnly));
    // Settings, a zero, a repeated number and a reset between spins: all of it has to come back
    // from the journal, not from this file.
    spins.write("chances=rn+pm rid=3 table-max=40\n1 13 0 25 25 8 reset 14 9\n");
    spins.close();
    QStringList before;
    {
        auto lost = startWindow();
        ModalBoxCloser closer;
        lost->clickKeys({5, 6});
        QVERIFY(lost->form().openSpins(file));
        lost->clickKeys({19, 20});
        // Takes back the 20, so the journal has to carry the opened spins, the 19 played after
        // them and the undo.
        lost->chooseMenu("MenuItemUndo");
        before = shown(*lost);
        const QByteArray journal =
            fileContents(state_ + QStringLiteral("/veltrix/") + journals().value(0));
        QVERIFY2(!journal.contains("\n5\n"), journal);  // the session Open replaced is not in it
    }
    auto restored = startWindow();
    QCOMPARE(shown(*restored), before);
}

// With the spins saved beforehand the answer is left empty, which would press Return if a question
// came up after all.
void JournalWindowTest::cleanExitLeavesNothingToOffer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("savedFirst");
    QTest::newRow("saved before EXIT") << QString() << true;
    QTest::newRow("saved at EXIT") << QStringLiteral("Save") << false;
    QTest::newRow("discarded at EXIT") << QStringLiteral("Discard") << false;
}

void JournalWindowTest::cleanExitLeavesNothingToOffer() {
    QFETCH(QString, answer);
    QFETCH(bool, savedFirst);
    const QString saved = dir_->filePath(QStringLiteral("saved.txt"));
    {
        auto window = startWindow();
        window->clickKeys({3, 4, 5});
        if (savedFirst) QVERIFY(window->form().saveSpins(saved));
        Answerer answerer(answer);
        // Stands in for the file dialog when the answer is "Save"; the answerer handles message
        // boxes only.
        window->form().setFileChooser([&](const TForm1::FileQuestion&) { return saved; });
        window->chooseMenu("MenuItem5");  // EXIT
        QVERIFY(!window->form().isVisible());
        // The window object is still alive here, so it is EXIT that removes the journal and not
        // the destructor.
        QVERIFY(journals().isEmpty());
    }
    // Listed without the *.journal filter, so a leftover file with another extension fails the
    // test as well.
    QCOMPARE(QDir(state_ + QStringLiteral("/veltrix")).entryList(QDir::Files), QStringList());
    QStringList offers;
    auto next = startWindow({}, &offers);
    QCOMPARE(offers, QStringList());
}

void JournalWindowTest::laterKeepsTheJournalDiscardRemovesIt() {
    {
        auto lost = startWindow();
        lost->clickKeys({8, 9});
    }
    QStringList offers;
    {
        auto later = startWindow(QStringLiteral("Later"), &offers);
        QCOMPARE(offers.size(), 1);
        QCOMPARE(later->form().table().spinCount(), 0);
        QCOMPARE(journals().size(), 2);  // its own and the one kept for later
        // EXIT must remove this window's own journal and leave the kept one, which the next start
        // offers again. No answerer is alive here: with no spins played, EXIT has to close without
        // a question.
        later->chooseMenu("MenuItem5");
    }
    auto discard = startWindow(QStringLiteral("Discard"), &offers);
    QCOMPARE(offers.size(), 1);
    QCOMPARE(discard->form().table().spinCount(), 0);
    QCOMPARE(journals().size(), 1);  // its own
    QStringList again;
    // The window that discarded is still open, so only its own live journal is there, and that is
    // not offered.
    auto next = startWindow({}, &again);
    QCOMPARE(again, QStringList());
}

void JournalWindowTest::aJournalWithoutSpinsIsNotOffered() {
    {
        auto lost = startWindow();
        lost->setValue("TITrackBar1", 5);  // settings alone: what a fresh window has anyway
    }
    QStringList offers;
    auto next = startWindow({}, &offers);
    QCOMPARE(offers, QStringList());
    // Two windows were started, yet one file is left: the journal without spins does not stay
    // behind.
    QCOMPARE(journals().size(), 1);
}

// Bytes a crash left after the last whole line: the spins before them come back, and the offer
// shows the bytes escaped once, with room to break their run at the box's edge.
void JournalWindowTest::garbageAfterTheSpinsIsNamedOnce() {
    {
        auto lost = startWindow();
        lost->clickKeys({5, 6, 7});
    }
    QCOMPARE(journals().size(), 1);
    QFile journal(state_ + QStringLiteral("/veltrix/") + journals().front());
    QVERIFY(journal.open(QIODevice::Append));
    // The newline makes the 60 bytes a line of their own, after the three whole spin lines.
    journal.write(QByteArray(60, '\xcc') + "\n");
    journal.close();
    QStringList offers;
    auto restored = startWindow({}, &offers);
    QCOMPARE(offers.size(), 1);
    // A zero-width space between two escapes is where the text may wrap.
    QVERIFY2(offers[0].contains(QStringLiteral("\\xcc\u200B\\xcc")), qPrintable(offers[0]));
    // 5c is the code of the backslash; finding it would mean the escapes had been escaped a second
    // time.
    QVERIFY2(!offers[0].contains(QStringLiteral("x5c")), qPrintable(offers[0]));
    QCOMPARE(restored->form().table().spinCount(), std::int64_t{3});
}

void JournalWindowTest::twoWindowsKeepToTheirOwnJournals() {
    auto first = startWindow();
    first->clickKeys({1, 2, 3});
    QStringList offers;
    auto second = startWindow({}, &offers);
    QCOMPARE(offers, QStringList());  // the first window's journal is alive
    second->clickKeys({30, 31});
    QCOMPARE(journals().size(), 2);
    const QStringList firstShows = shown(*first);
    const QStringList secondShows = shown(*second);

    first.reset();  // the first window is killed; the second plays on
    // The second window must go on writing its own journal after the first is gone.
    second->clickKey(32);
    auto third = startWindow({}, &offers);
    // Only the killed window's journal is offered; the second window still holds its own.
    QCOMPARE(offers.size(), 1);
    QVERIFY2(offers[0].contains(QStringLiteral("3 spins")), qPrintable(offers[0]));
    QCOMPARE(shown(*third), firstShows);
    QCOMPARE(shown(*second).mid(1, 1), QStringList{"30 31 32"});
    // The second window's journal and the third's: the restored one does not remain as an extra
    // file.
    QCOMPARE(journals().size(), 2);
    Q_UNUSED(secondShows);
}

void JournalWindowTest::anUnwritableJournalIsSaidOnceAndPlayGoesOn_data() {
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("state folder under a regular file") << false;
    QTest::newRow("disk full during play") << true;
}

void JournalWindowTest::anUnwritableJournalIsSaidOnceAndPlayGoesOn() {
    QFETCH(bool, fullDisk);
    if (!fullDisk) {
        // Fails for root too, whom file permissions would not stop.
        QFile plain(dir_->filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // No folder can be made below a regular file, so the journal fails from the start with
        // "Not a directory".
        qputenv("XDG_STATE_HOME", QFile::encodeName(plain.fileName() + QStringLiteral("/state")));
    }
    // Built without startWindow(), because the height must be read before startJournal() can add
    // the status bar, and the answerer has to watch the whole of play.
    WindowDriver window;
    const int height = window.form().height();
    QSignalSpy* said = nullptr;
    std::unique_ptr<QSignalSpy> spy;
    Answerer answerer;
    window.form().startJournal();
    rlimit before{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with "File too large".
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    if (fullDisk) {
        QCOMPARE(window.form().findChild<QStatusBar*>(), nullptr);
        window.clickKeys({1, 2});
        // A file size limit fails the next writes as a full disk does.
        const QString journal = state_ + QStringLiteral("/veltrix/") + journals().value(0);
        rlimit small = before;
        // With the limit at the journal's present size, the next append fails. Only the soft limit
        // is lowered, so it can be raised again afterwards. It holds for every file the process
        // writes until then.
        small.rlim_cur = static_cast<rlim_t>(QFileInfo(journal).size());
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    for (int i = 0; i < 12; ++i) {
        window.clickKey(10 + i);
        if (i == 0) {
            auto* bar = window.form().findChild<QStatusBar*>(QStringLiteral("StatusLine"));
            QVERIFY(bar != nullptr);
            // Attached after the first spin, when the message is already up, so any signal it
            // counts is a repeat or a change.
            spy = std::make_unique<QSignalSpy>(bar, &QStatusBar::messageChanged);
            said = spy.get();
        }
    }
    // An undo with the journal failing must neither stop play nor bring the message again.
    window.chooseMenu("MenuItemUndo");
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldSignal);

    auto* bar = window.form().findChild<QStatusBar*>(QStringLiteral("StatusLine"));
    QVERIFY(bar != nullptr);
    QVERIFY2(bar->currentMessage().startsWith(QStringLiteral("The journal cannot be written")),
             qPrintable(bar->currentMessage()));
    QVERIFY2(bar->currentMessage().contains(fullDisk ? QStringLiteral("File too large")
                                                     : QStringLiteral("Not a directory")),
             qPrintable(bar->currentMessage()));
    QCOMPARE(said->count(), 0);  // said once: nothing after the first spin said it again
    QVERIFY(bar->isVisible());
    // The window grows by the height of the bar, so the bar takes no room from the rest.
    QCOMPARE(window.form().height(), height + bar->sizeHint().height());
    // Twelve spins less one undone make 11; the full disk case has two more from before the limit,
    // 13.
    QCOMPARE(window.form().table().spinCount(), fullDisk ? 13 : 11);
    QCOMPARE(answerer.others, QStringList());  // no box stopped play
}

QTEST_MAIN(JournalWindowTest)
#include "journal_window_test.moc"
