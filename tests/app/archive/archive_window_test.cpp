// The archive as the window keeps it: a session written as it is played, whose log replays to
// the very carnet the window showed; one session, with every spin, after a kill and a restore,
// or after the restore was discarded; nothing written when the player keeps no archive or when
// the session held no entered spin; and an archive that cannot be written keeps the journal.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "archive.h"
#include "files/session_files.h"
#include "form/unit1.h"
#include "preferences/wheel_label.h"
#include "session_text.h"
#include "table.h"
#include "window_driver.h"

using veltrix::archive::Archive;
using veltrix::window::test::fileContents;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

class ArchiveWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void aSessionIsArchivedAsPlayedAndReplaysToItsCarnet();
    void aSessionKeepsTheUnitValueItWasFirstArchivedWith();
    void aKilledSessionRestoredIsOneSessionWithEverySpin_data();
    void aKilledSessionRestoredIsOneSessionWithEverySpin();
    void keepNoArchiveAndDrawnSpinsWriteNothing();
    void anArchiveThatCannotBeWrittenKeepsTheJournalAtExit();

  private:
    std::unique_ptr<WindowDriver> startWindow(const QString& answer = {});
    std::unique_ptr<Archive> openArchive() const;
    QStringList journals() const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString archivePath_;
    std::int64_t clock_ = 1'766'092'445;
};

void ArchiveWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir_->filePath(QStringLiteral("state"))));
    archivePath_ = dir_->filePath(QStringLiteral("archive.sqlite"));
}

void ArchiveWindowTest::cleanup() {
    qunsetenv("XDG_STATE_HOME");
}

std::unique_ptr<Archive> ArchiveWindowTest::openArchive() const {
    return Archive::open(QFile::encodeName(archivePath_).toStdString(), [] { return 0; });
}

QStringList ArchiveWindowTest::journals() const {
    return QDir(dir_->filePath(QStringLiteral("state/veltrix")))
        .entryList({QStringLiteral("*.journal")}, QDir::Files);
}

// A window with its archive, its journal started, and the restore offer answered with the
// button `answer` names (none: the default).
std::unique_ptr<WindowDriver> ArchiveWindowTest::startWindow(const QString& answer) {
    auto window = std::make_unique<WindowDriver>();
    window->form().setClock([this] { return clock_++; });
    window->form().setArchive(openArchive());
    QTimer answering;
    connect(&answering, &QTimer::timeout, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        for (QAbstractButton* button : box->buttons()) {
            if (answer.isEmpty() ? static_cast<QAbstractButton*>(box->defaultButton()) == button
                                 : button->text().remove(QLatin1Char('&')) == answer) {
                button->click();
                return;
            }
        }
    });
    answering.start(5);
    window->form().startJournal();
    return window;
}

void ArchiveWindowTest::aSessionIsArchivedAsPlayedAndReplaysToItsCarnet() {
    auto window = startWindow();
    ModalBoxCloser closer;
    window->clickKeys({1, 3, 5, 7, 9, 12, 2, 0, 4, 19});
    window->form().setDrawSeed(5);
    window->clickButton("Button2");  // drawn spins go with the session, and are marked
    window->clickKeys({8, 11});
    QTRY_VERIFY(window->form().archivedId() != 0);  // the beat wrote it
    QVERIFY(window->form().writeArchive());

    const auto archive = openArchive();
    const std::vector<veltrix::archive::SessionHead> sessions = archive->sessions();
    QCOMPARE(sessions.size(), std::size_t{1});
    const veltrix::archive::SessionHead& head = sessions.front();
    QCOMPARE(head.id, window->form().archivedId());
    QCOMPARE(head.started, std::int64_t{1'766'092'445});
    QCOMPARE(head.wheel, std::string("unnamed wheel"));
    const veltrix::PlayLedger& ledger = window->form().ledger();
    QCOMPARE(head.figures.enteredSpins, ledger.enteredSpins());
    QCOMPARE(head.figures.turnover, ledger.turnover());
    QCOMPARE(head.figures.net, ledger.net());

    // Replayed on a fresh table, the archived log gives the carnet the window exports.
    const auto stored = archive->session(head.id);
    QVERIFY(stored.has_value());
    QCOMPARE(stored->marks.size(), ledger.size());
    veltrix::Table replay;
    for (const veltrix::TableEvent& event : stored->log) replay.apply(event);
    const QString shown = dir_->filePath(QStringLiteral("shown.csv"));
    const QString replayed = dir_->filePath(QStringLiteral("replayed.csv"));
    QVERIFY(window->form().exportCarnet(shown));
    QVERIFY(veltrix::window::exportCarnetFile(replayed, replay).isEmpty());
    QCOMPARE(fileContents(replayed), fileContents(shown));
    // The heading, then the 12 spins entered and those RND drew.
    QCOMPARE(fileContents(shown).count('\n'), qsizetype(1 + window->form().table().spins().size()));
    QVERIFY(window->form().table().spins().size() > 12);
    // The state every table starts from, written out, then the window's log.
    std::vector<veltrix::TableEvent> expected = veltrix::formats::startingEvents();
    const auto& log = window->form().table().log();
    expected.insert(expected.end(), log.begin(), log.end());
    QCOMPARE(stored->log, expected);
}

// The value in force when the session is first archived goes with it; a later change of the
// Preferences does not rewrite it.
void ArchiveWindowTest::aSessionKeepsTheUnitValueItWasFirstArchivedWith() {
    auto window = startWindow();
    ModalBoxCloser closer;
    window->form().setMoney({200, "GBP"});
    window->form().setMoney({50, "EUR"});  // changed before the first spin: this one holds
    window->clickKeys({1, 3, 5});
    QVERIFY(window->form().writeArchive());
    QCOMPARE(openArchive()->sessions().front().money, (veltrix::analysis::Money{50, "EUR"}));
    window->form().setMoney({});
    window->clickKeys({7, 9});
    QVERIFY(window->form().writeArchive());
    const auto sessions = openArchive()->sessions();
    QCOMPARE(sessions.size(), std::size_t{1});
    QCOMPARE(sessions.front().figures.enteredSpins, std::int64_t{5});
    QCOMPARE(sessions.front().money, (veltrix::analysis::Money{50, "EUR"}));
}

void ArchiveWindowTest::aKilledSessionRestoredIsOneSessionWithEverySpin_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("restored") << QString();
    QTest::newRow("discarded") << QStringLiteral("Discard");
}

void ArchiveWindowTest::aKilledSessionRestoredIsOneSessionWithEverySpin() {
    QFETCH(QString, answer);
    std::size_t played = 0;
    {
        auto lost = startWindow();
        ModalBoxCloser closer;
        lost->form().wheelLabel().setCurrent(QStringLiteral("Baden table 3"));
        lost->form().setMoney({50, "EUR"});
        lost->clickKeys({1, 3, 5, 7, 9});
        QVERIFY(lost->form().writeArchive());  // archived, and then more spins
        lost->clickKeys({12, 2, 0, 4});
        played = lost->form().table().spins().size();
        QVERIFY(journals().size() == 1);
        // Torn down without closing: as a kill leaves it, the journal there, the beat unrun.
        lost->form().setKeepNoArchive(true);
    }
    auto next = startWindow(answer);
    QVERIFY(next->form().writeArchive());
    const auto archive = openArchive();
    const auto sessions = archive->sessions();
    QCOMPARE(sessions.size(), std::size_t{1});
    const auto stored = archive->session(sessions.front().id);
    QVERIFY(stored.has_value());
    QCOMPARE(stored->marks.size(), played);
    QCOMPARE(sessions.front().figures.enteredSpins, static_cast<std::int64_t>(played));
    // The next window knows no wheel or unit value of its own: the session keeps those it was
    // played at.
    QCOMPARE(sessions.front().wheel, std::string("Baden table 3"));
    QCOMPARE(sessions.front().money, (veltrix::analysis::Money{50, "EUR"}));
    if (answer.isEmpty()) {
        QCOMPARE(next->form().archivedId(), sessions.front().id);  // it goes on as that one
        next->clickKeys({6});
        QVERIFY(next->form().writeArchive());
        QCOMPARE(openArchive()->sessions().size(), std::size_t{1});
        QCOMPARE(openArchive()->sessions().front().figures.enteredSpins,
                 static_cast<std::int64_t>(played + 1));
    } else {
        QVERIFY(journals().size() == 1);  // the new window's own, the discarded one gone
    }
}

void ArchiveWindowTest::keepNoArchiveAndDrawnSpinsWriteNothing() {
    {
        auto window = startWindow();
        ModalBoxCloser closer;
        window->clickButton("Button2");  // RND alone is no evening played
        QVERIFY(window->form().writeArchive());
        window->form().setKeepNoArchive(true);
        window->clickKeys({4, 5});
        QVERIFY(window->form().writeArchive());
    }
    QVERIFY(openArchive()->sessions().empty());
}

void ArchiveWindowTest::anArchiveThatCannotBeWrittenKeepsTheJournalAtExit() {
    // A folder where the file should be: nothing can be opened or written.
    QVERIFY(QDir().mkpath(archivePath_));
    auto window = startWindow();
    window->clickKeys({4, 5});
    QVERIFY(!window->form().writeArchive());
    auto* bar = window->form().findChild<QStatusBar*>(QStringLiteral("StatusLine"));
    QVERIFY(bar != nullptr);
    QVERIFY2(bar->currentMessage().startsWith(QStringLiteral("Archive: ")),
             qPrintable(bar->currentMessage()));
    QTimer discard;  // EXIT's Save question: Discard, which leaves the archive as it is
    connect(&discard, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->button(QMessageBox::Discard) != nullptr)
            box->button(QMessageBox::Discard)->click();
    });
    discard.start(5);
    window->form().close();
    QCOMPARE(journals().size(), 1);  // offered again at the next start
}

QTEST_MAIN(ArchiveWindowTest)
#include "archive_window_test.moc"
