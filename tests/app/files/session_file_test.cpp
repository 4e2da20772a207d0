// The session's files: Open reads what veltrix-replay reads, Save writes what it replays, Export
// writes the carnet it prints, and EXIT asks before unsaved spins are lost. The built tool is
// run as a player would run it, and must agree with the window byte for byte.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "carnet/carnet_model.h"
#include "replay_tool.h"
#include "veltrix_version.h"
#include "window_driver.h"

using veltrix::window::test::fileContents;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::runReplayTool;
using veltrix::window::test::ToolRun;
using veltrix::window::test::WindowDriver;
using veltrix::window::test::writeFile;

namespace {

// The alert lines of the tool ("spin 12: STOP LOSE ...") without their spin numbers.
QStringList alertMessages(const QByteArray& err) {
    // The piece after the last newline is empty and fails the "spin " test, so it adds nothing.
    // For "spin 12: STOP LOSE" the colon is at index 7, and mid(9) drops it together with its
    // space.
    QStringList messages;
    for (const QByteArray& line : err.split('\n')) {
        const qsizetype colon = line.indexOf(": ");
        if (line.startsWith("spin ") && colon > 0) messages.append(line.mid(colon + 2));
    }
    return messages;
}

// Answers the question EXIT asks with the button `answer`.
void answerWhenAsked(QMessageBox::StandardButton answer, QString* asked) {
    // Must be called before the menu item is chosen: the box runs its own event loop, and the zero
    // timer fires inside it. With no message box up at that moment, nothing is clicked and `asked`
    // keeps its text, which the callers check. `asked` must outlive the timer.
    QTimer::singleShot(0, [answer, asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        *asked = box->text();
        // button() gives null for a button the box does not have, so `answer` must be one that the
        // question offers.
        box->button(answer)->click();
    });
}

}  // namespace

// QtTest runs the private slots in order, with init before each test and before each row of a
// _data table. The tests drive a real window, then compare its state or its files with the output
// of the tool or with values worked out by hand.
class SessionFileTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void savedSessionReplaysAsTheWindowShowedIt();
    void randomRunIsTheToolsRandomRun();
    void openReadsSpinsCommandsAndSettings();
    void openAppliesResetWhenTheCarnetIsFull();
    void badFileLeavesTheSessionAsItWas_data();
    void badFileLeavesTheSessionAsItWas();
    void longOpenCanBeCancelled();
    void failedSaveLeavesNoFile();
    void exitAsksOnlyForUnsavedSpins();

  private:
    // Destroying the QTemporaryDir deletes the folder with all its files, so each test's files
    // last until the next init or the end of the object.
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }
};

void SessionFileTest::init() {
    // A fresh folder for every row matters: the "no such file" row would otherwise find the
    // bad.txt written by the row before it.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void SessionFileTest::savedSessionReplaysAsTheWindowShowedIt() {
    WindowDriver window;
    ModalBoxCloser closer;
    window.form().setDrawSeed(31);
    window.setValue("SpinEdit2", 2);
    window.setValue("SpinEdit3", 1);
    window.clickKeys({36, 36, 15, 11, 15, 0});
    // The 30 stays in the box, so the second press of Button2 draws 30 as well. The rows are then
    // 6 clicked and 30 drawn before RESET, and 3 clicked, 30 drawn and 4 clicked after it: 73,
    // plus one line of header in the export.
    window.setValue("SpinEdit1", 30);
    window.clickButton("Button2");
    window.chooseMenu("MenuItem4");  // RESET
    window.setChances(true, true, true);
    window.setValue("TITrackBar1", 4);
    window.clickKeys({7, 7, 22});
    window.chooseMenu("MenuItem7");  // IMBATTIBILE
    window.setValue("SpinEdit4", 3);
    window.clickButton("Button2");
    window.setChecked("CheckBox1", false);
    window.setValue("SpinEdit2", 1);
    window.clickKeys({1, 2, 3, 4});
    // Copied before the last spin, because the closer goes on collecting and undo does not take
    // back texts it has already noted. The minimum size keeps the later comparison of alerts from
    // passing on two empty lists.
    const QStringList shown = closer.texts();
    QVERIFY2(shown.size() > 5, "the session reaches its limits");
    window.clickKey(5);
    // The fifth key must raise an alert of its own, or the undo would not show that alerts leave
    // the saved session along with their spin.
    QVERIFY(closer.texts().size() > shown.size());
    window.chooseMenu("MenuItemUndo");  // the spin and its alerts are taken back

    QVERIFY(window.form().saveSpins(path("session.txt")));
    QVERIFY(window.form().exportCarnet(path("carnet.csv")));
    QVERIFY(!window.form().hasUnsavedSpins());
    const QByteArray saved = fileContents(path("session.txt"));
    QVERIFY2(saved.startsWith("# VELTRIX " VELTRIX_VERSION " session saved "), saved);

    const ToolRun replay = runReplayTool({path("session.txt"), "--reset-when-full"});
    QCOMPARE(replay.status, 0);
    QCOMPARE(replay.out, fileContents(path("carnet.csv")));
    QCOMPARE(alertMessages(replay.err), shown);
    // The export holds every cycle: the rows of both carnets, 66 spins less the one undone.
    QCOMPARE(replay.out.count('\n'), 1 + 6 + 30 + 3 + 30 + 4);
}

// Two runs of 25 and 15 spins must equal one run of 40 from the same seed, so the second press has
// to carry on the sequence of draws and not start it again.
void SessionFileTest::randomRunIsTheToolsRandomRun() {
    WindowDriver window;
    window.form().setDrawSeed(2024);
    window.setValue("SpinEdit1", 25);
    window.clickButton("Button2");
    window.setValue("SpinEdit1", 15);
    window.clickButton("Button2");
    QVERIFY(window.form().exportCarnet(path("carnet.csv")));

    const ToolRun tool = runReplayTool({"--random=40", "--seed=2024"});
    QCOMPARE(tool.status, 0);
    QCOMPARE(fileContents(path("carnet.csv")), tool.out);
}

void SessionFileTest::openReadsSpinsCommandsAndSettings() {
    // The text mixes spaces, semicolons, commas, LF and CRLF as separators, and puts settings and
    // commands between spins on the same line.
    QVERIFY(writeFile(path("spins.txt"),
                      "# a night at table 3\n"
                      "36 36; 15 , 11\r\n"
                      "chances=rn+eo rid=3 stop-win=1 table-max=40\n"
                      "IMBATTIBILE 15 reset 8 alert-once=on 9\n"));
    WindowDriver window;
    window.form().setDrawSeed(5);
    // These two spins are there to be replaced: none of them may be left in the list after the
    // open.
    window.clickKeys({1, 2});
    ModalBoxCloser closer;
    QVERIFY(window.form().openSpins(path("spins.txt")));

    // The list keeps all seven spins across the reset, while the carnet holds just the 8 and the 9
    // that follow it.
    QCOMPARE(window.lines("Memo1"), (QStringList{"36", "36", "15", "11", "15", "8", "9"}));
    QCOMPARE(window.form().carnet().rowsWritten(), 2);  // after the file's own reset
    QCOMPARE(window.carnetCell(1, 2), QStringLiteral("9"));
    // The controls show the file's settings; the progression menu its choice.
    QVERIFY(window.control<QCheckBox>("CheckBox3")->isChecked());
    QVERIFY(!window.control<QCheckBox>("CheckBox2")->isChecked());
    QVERIFY(window.control<QCheckBox>("CheckBoxAlertOnce")->isChecked());
    QCOMPARE(window.control<QSlider>("TITrackBar1")->value(), 5);  // IMBATTIBILE came after rid=3
    QCOMPARE(window.control<QSpinBox>("SpinEdit3")->value(), 1);
    QCOMPARE(window.control<QSpinBox>("SpinEdit4")->value(), 40);
    QVERIFY(window.control<QAction>("MenuItem7")->isChecked());
    // Opening a file leaves the seed of the window's own draws alone.
    QCOMPARE(window.form().table().drawSeed(), std::uint64_t{5});
    // One message at the end, and no box per alert.
    QCOMPARE(closer.texts().size(), 1);
    // The count of RESETs covers those that Open adds at a full carnet; the reset written in the
    // file is not among them.
    QVERIFY2(closer.texts().front().contains("7 spins read, 0 RESETs applied"),
             qPrintable(closer.texts().front()));
    QVERIFY2(closer.texts().front().contains("red/black 1, passe/manque 0, even/odd 1"),
             qPrintable(closer.texts().front()));
    QVERIFY(!window.form().hasUnsavedSpins());

    window.chooseMenu("MenuItemUndo");  // the opened session is the one undo works on
    QCOMPARE(window.lines("Memo1").size(), 6);
}

void SessionFileTest::openAppliesResetWhenTheCarnetIsFull() {
    QByteArray spins;
    const int count = veltrix::Engine::CARNET_CAPACITY + 3;
    // Since 7 and 37 share no factor, the values run through all 37 numbers before repeating: 3,
    // 10, 17, 24, 31, 1 and so on.
    for (int i = 0; i < count; ++i) spins += QByteArray::number((i * 7 + 3) % 37) + '\n';
    QVERIFY(writeFile(path("long.txt"), spins));
    WindowDriver window;
    ModalBoxCloser closer;
    QVERIFY(window.form().openSpins(path("long.txt")));
    QCOMPARE(window.lines("Memo1").size(), count);
    // The carnet fills once, is reset, and takes the 3 spins beyond its capacity.
    QCOMPARE(window.form().carnet().rowsWritten(), 3);
    QCOMPARE(window.form().table().resetCount(), 1);
    QVERIFY2(closer.texts().value(0).contains(
                 QStringLiteral("%1 spins read, 1 RESETs applied").arg(count)),
             qPrintable(closer.texts().value(0)));

    QVERIFY(window.form().saveSpins(path("saved.txt")));
    QVERIFY(window.form().exportCarnet(path("carnet.csv")));
    // Run without --reset-when-full, so the replay can match just because the saved file carries
    // the RESET at the right spot.
    const ToolRun replay = runReplayTool({path("saved.txt")});  // the RESET is in the saved log
    QCOMPARE(replay.status, 0);
    QCOMPARE(replay.out, fileContents(path("carnet.csv")));
}

void SessionFileTest::badFileLeavesTheSessionAsItWas_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("a word that is no event") << QByteArray("5 6\n7 seven 8\n") << "bad.txt:2: ";
    QTest::newRow("a number off the wheel") << QByteArray("5\n\n37\n") << "bad.txt:3: ";
    QTest::newRow("a setting out of range") << QByteArray("rid=14\n") << "bad.txt:1: ";
    QTest::newRow("no such file") << QByteArray() << "cannot open";
}

void SessionFileTest::badFileLeavesTheSessionAsItWas() {
    QFETCH(QByteArray, text);
    QFETCH(QString, message);

    // An empty text stands for a file that is not written at all.
    if (!text.isEmpty()) QVERIFY(writeFile(path("bad.txt"), text));
    WindowDriver window;
    window.clickKeys({36, 36, 18});
    window.setValue("TITrackBar1", 7);
    const QStringList spins = window.lines("Memo1");
    const QStringList row = window.carnetRow(3);
    // `auto` takes a copy, so a change to the table's log during the open would show in the
    // comparison.
    const auto log = window.form().table().log();
    ModalBoxCloser closer;
    QVERIFY(!window.form().openSpins(path("bad.txt")));

    QCOMPARE(closer.texts().size(), 1);
    QVERIFY2(closer.texts().front().contains(message), qPrintable(closer.texts().front()));
    QCOMPARE(window.lines("Memo1"), spins);
    QCOMPARE(window.carnetRow(3), row);
    QVERIFY(window.form().table().log() == log);
    QCOMPARE(window.control<QSlider>("TITrackBar1")->value(), 7);
}

void SessionFileTest::longOpenCanBeCancelled() {
    // Enough spins to read for well over half a second.
    QByteArray line;
    // 1000 spins a line and 3000 lines make three million spins.
    for (int i = 0; i < 1000; ++i) line += QByteArray::number(i % 37) + ' ';
    line += '\n';
    QByteArray spins;
    for (int i = 0; i < 3000; ++i) spins += line;
    QVERIFY(writeFile(path("huge.txt"), spins));

    WindowDriver window;
    window.clickKeys({4, 5});
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(20);
    // openSpins holds this thread until it returns, so the cancel has to come from a timer that
    // fires while the progress dialog handles events. The flag makes it cancel once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window.form().findChild<QProgressDialog*>("OpenProgress");
        if (progress == nullptr || !progress->isVisible() || cancelled) return;
        cancelled = true;
        progress->cancel();
    });
    poll.start();
    ModalBoxCloser closer;
    QVERIFY(!window.form().openSpins(path("huge.txt")));
    // Without this check, an open that failed for some other reason would pass as cancelled.
    QVERIFY(cancelled);
    QCOMPARE(window.lines("Memo1"), (QStringList{"4", "5"}));
    // A cancelled open is no error and shows no message.
    QCOMPARE(closer.texts(), QStringList{});
}

void SessionFileTest::failedSaveLeavesNoFile() {
    WindowDriver window;
    window.clickKeys({4, 5});
    ModalBoxCloser closer;
    const QString missing = path("no-such-folder/session.txt");
    QVERIFY(!window.form().saveSpins(missing));
    QVERIFY(!window.form().exportCarnet(missing));
    // One message for each failure.
    QCOMPARE(closer.texts().size(), 2);
    QVERIFY(!QFile::exists(missing));
    QVERIFY(window.form().hasUnsavedSpins());
    // The folder must be empty too, so a failed write leaves no partial or temporary file beside
    // its target.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

void SessionFileTest::exitAsksOnlyForUnsavedSpins() {
    QString asked;
    {
        // The scope destroys this window before the next one is made. No answer is armed here, as
        // no question is expected.
        WindowDriver window;
        window.setValue("TITrackBar1", 3);  // settings alone lose no spins
        window.chooseMenu("MenuItem5");
        QVERIFY(!window.form().isVisible());
    }
    WindowDriver window;
    window.clickKeys({4, 5});
    answerWhenAsked(QMessageBox::Cancel, &asked);
    window.chooseMenu("MenuItem5");
    QVERIFY(asked.contains("not saved"));
    QVERIFY(window.form().isVisible());

    QVERIFY(window.form().saveSpins(path("session.txt")));
    window.chooseMenu("MenuItem5");  // saved: closes at once
    QVERIFY(!window.form().isVisible());

    // The window was closed, not destroyed, and still holds its session.
    window.form().show();
    window.chooseMenu("MenuItemUndo");
    // The saved spins were 4 and 5, and the session is now 4 and 6. A check that compared lengths
    // alone would take it for saved.
    window.clickKey(6);  // as many events as were saved, but not the same ones
    // Cleared so that the text of the first question cannot pass for a second one.
    asked.clear();
    answerWhenAsked(QMessageBox::Discard, &asked);
    window.chooseMenu("MenuItem5");
    QVERIFY(!asked.isEmpty());
    QVERIFY(!window.form().isVisible());
}

// Creates the QApplication that the widgets need. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SessionFileTest)
#include "session_file_test.moc"
