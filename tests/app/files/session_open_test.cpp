// Open as a player meets it: the question before unsaved spins are lost, files that hold no
// spins or are no files at all, a saved session opened in a window set otherwise, file names
// that would forge a line, and messages too long for one line.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "carnet/carnet_model.h"
#include "replay_tool.h"
#include "window_driver.h"

using veltrix::window::test::fileContents;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::replayToolOutput;
using veltrix::window::test::WindowDriver;
using veltrix::window::test::writeFile;

namespace {

// Ends the test program with a message when the thread under test is stuck for 20 s: a
// window blocked in open() would otherwise hold the test until ctest's timeout.
class HangGuard {
  public:
    explicit HangGuard(const char* what)
        : thread_([this, what] {
              std::unique_lock lock(mutex_);
              if (!ended_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) {
                  std::fprintf(stderr, "FAIL: the window hung: %s\n", what);
                  std::_Exit(1);
              }
          }) {}
    ~HangGuard() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// Answers the window's questions in turn as `answers` says: a button of a message box ("Save",
// "Discard", "Cancel", "OK"), or for a file name "file PATH" or "no file". Notes each question
// it meets: a message box by its object name, a file question by its title. A question beyond
// the answers is noted with a "!" and closed.
class DialogScript : public QObject {
  public:
    DialogScript(TForm1& form, QStringList answers) : form_(form), answers_(std::move(answers)) {
        form_.setFileChooser([this](const TForm1::FileQuestion& question) {
            const QString step = answers_.isEmpty() ? QString() : answers_.takeFirst();
            met_.append((step.isEmpty() ? "!" : "") + question.title);
            return step.startsWith("file ") ? step.mid(5) : QString();
        });
        connect(&poll_, &QTimer::timeout, this, &DialogScript::answer);
        poll_.start(10);
    }
    ~DialogScript() override { form_.setFileChooser({}); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;
    const QStringList& met() const { return met_; }
    const QStringList& texts() const { return texts_; }

  private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        const QString step = answers_.isEmpty() ? QString() : answers_.takeFirst();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            met_.append((step.isEmpty() ? "!" : "") + box->objectName());
            texts_.append(box->text());
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove('&') == step) {
                    button->click();
                    return;
                }
            }
            box->reject();
            return;
        }
        met_.append("!" + modal->objectName());
        modal->close();
    }

    TForm1& form_;
    QStringList answers_;
    QStringList met_;
    QStringList texts_;
    QTimer poll_;
};

// What a message box showed: its width and whether every line of its text fits in its label.
struct ShownBox {
    QString text;
    int width = 0;
    bool textFits = false;
};

// Records the message boxes that open while it lives, then closes them.
class BoxMeasurer : public QObject {
  public:
    BoxMeasurer() {
        connect(&poll_, &QTimer::timeout, this, &BoxMeasurer::measure);
        poll_.start(10);
    }
    const QList<ShownBox>& boxes() const { return boxes_; }

  private:
    void measure() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        boxes_.append({box->text(), box->width(), label != nullptr && fits(*label)});
        box->accept();
    }

    // Lays the text out as the label does, and checks that no line is wider than the label
    // and that all of them are within its height.
    static bool fits(const QLabel& label) {
        const QRect room = label.contentsRect();
        const QFontMetricsF metrics(label.font());
        qreal height = 0;
        for (const QString& paragraph : label.text().split('\n')) {
            QTextLayout layout(paragraph, label.font());
            QTextOption option;
            option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room.width());
                if (line.naturalTextWidth() > room.width() + 0.5) return false;
                height += metrics.lineSpacing();
            }
            layout.endLayout();
        }
        return height <= room.height() + metrics.lineSpacing() / 2;
    }

    QList<ShownBox> boxes_;
    QTimer poll_;
};

// A Unix socket at `path`, left behind as a file once its descriptor is closed.
bool makeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A window with every setting away from where a new one starts.
void setOtherwise(WindowDriver& window) {
    window.chooseMenu("MenuItem7");  // IMBATTIBILE
    window.setValue("TITrackBar1", 7);
    window.setChances(false, true, true);
    window.setValue("SpinEdit2", 3);
    window.setValue("SpinEdit3", 2);
    window.setValue("SpinEdit4", 50);
    window.setChecked("CheckBoxAlertOnce", true);
}

// The values of the settings controls, to compare two windows.
QList<int> settingsShown(WindowDriver& window) {
    return {window.control<QSlider>("TITrackBar1")->value(),
            window.control<QCheckBox>("CheckBox1")->isChecked(),
            window.control<QCheckBox>("CheckBox2")->isChecked(),
            window.control<QCheckBox>("CheckBox3")->isChecked(),
            window.control<QSpinBox>("SpinEdit2")->value(),
            window.control<QSpinBox>("SpinEdit3")->value(),
            window.control<QSpinBox>("SpinEdit4")->value(),
            window.control<QCheckBox>("CheckBoxAlertOnce")->isChecked(),
            window.control<QAction>("MenuItem7")->isChecked()};
}

// Answers the window's question of a table's column: the item at `choice` (from 0), or Cancel
// for -1. Notes the items offered.
class ColumnAnswer : public QObject {
  public:
    explicit ColumnAnswer(int choice) : choice_(choice) {
        connect(&poll_, &QTimer::timeout, this, &ColumnAnswer::answer);
        poll_.start(10);
    }
    const QStringList& offered() const { return offered_; }
    const QString& suggested() const { return suggested_; }  // the item the dialog started on

  private:
    void answer() {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        if (dialog->objectName() != QLatin1String("ColumnQuestion")) return;
        offered_ = dialog->comboBoxItems();
        suggested_ = dialog->textValue();
        if (choice_ < 0) {
            dialog->reject();
            return;
        }
        dialog->setTextValue(offered_.value(choice_));
        dialog->accept();
    }

    int choice_;
    QStringList offered_;
    QString suggested_;
    QTimer poll_;
};

}  // namespace

class SessionOpenTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void openAsksBeforeUnsavedSpinsAreLost_data();
    void openAsksBeforeUnsavedSpinsAreLost();
    void refusedFileLeavesTheSessionAsItWas_data();
    void refusedFileLeavesTheSessionAsItWas();
    void savedSessionReopensInAnyWindowState();
    void earlierSavedFileReopensAsSaved();
    void permanenceOpensWithTheWindowsSettings();
    void fullCarnetAfterOpenIsRefusedAsAtTheTable();
    void tableOpensWithTheColumnToldOrAskedFor();
    void fileNamesAreEscapedInMessages_data();
    void fileNamesAreEscapedInMessages();
    void longMessageWraps();

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path(const QString& name) const { return dir_->filePath(name); }
};

void SessionOpenTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(writeFile(path("open.txt"), "10 20 30\n"));
}

void SessionOpenTest::openAsksBeforeUnsavedSpinsAreLost_data() {
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("met");
    QTest::addColumn<bool>("opened");

    const QString open = "file " + QStringLiteral("open.txt");
    QTest::newRow("nothing unsaved: no question")
        << false << QStringList{open, "OK"} << QStringList{"Open spins", "VeltrixMessage"} << true;
    QTest::newRow("cancel keeps the session")
        << true << QStringList{"Cancel"} << QStringList{"UnsavedSession"} << false;
    QTest::newRow("discard, then open")
        << true << QStringList{"Discard", open, "OK"}
        << QStringList{"UnsavedSession", "Open spins", "VeltrixMessage"} << true;
    QTest::newRow("save, then open")
        << true << QStringList{"Save", "file saved.txt", open, "OK"}
        << QStringList{"UnsavedSession", "Save spins", "Open spins", "VeltrixMessage"} << true;
    QTest::newRow("save dialog cancelled: no open")
        << true << QStringList{"Save", "no file"} << QStringList{"UnsavedSession", "Save spins"}
        << false;
    QTest::newRow("no file chosen keeps the session")
        << true << QStringList{"Discard", "no file"} << QStringList{"UnsavedSession", "Open spins"}
        << false;
}

void SessionOpenTest::openAsksBeforeUnsavedSpinsAreLost() {
    QFETCH(bool, unsaved);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, met);
    QFETCH(bool, opened);

    for (QString& answer : answers) {
        if (answer.startsWith("file ")) answer = "file " + path(answer.mid(5));
    }
    WindowDriver window;
    window.clickKeys({1, 2, 3, 4, 5, 0, 5});
    if (!unsaved) QVERIFY(window.form().saveSpins(path("before.txt")));
    const auto log = window.form().table().log();
    {
        DialogScript script(window.form(), answers);
        window.pressKey(Qt::Key_O, Qt::ControlModifier);
        QTRY_COMPARE(script.met(), met);
        QTest::qWait(50);  // nothing more opens
        QCOMPARE(script.met(), met);
    }
    if (opened) {
        QCOMPARE(window.lines("Memo1"), (QStringList{"10", "20", "30"}));
    } else {
        QVERIFY(window.form().table().log() == log);
        QCOMPARE(window.lines("Memo1").size(), 7);
        QVERIFY(window.control<QAction>("MenuItemUndo")->isEnabled());
    }
    if (answers.contains("file " + path("saved.txt"))) {
        QVERIFY(fileContents(path("saved.txt")).contains("1 2 3 4 5 0 5"));
    }
}

void SessionOpenTest::refusedFileLeavesTheSessionAsItWas_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("an empty file") << "empty"
                                   << "holds no spins";
    QTest::newRow("comments only") << "comments"
                                   << "holds no spins";
    QTest::newRow("settings but no spin") << "settings"
                                          << "holds no spins";
    QTest::newRow("a FIFO") << "fifo"
                            << "is a FIFO";
    QTest::newRow("a device") << "device"
                              << "is a device";
    QTest::newRow("a socket") << "socket"
                              << "is a socket";
    QTest::newRow("a folder") << "folder"
                              << "is a folder";
}

void SessionOpenTest::refusedFileLeavesTheSessionAsItWas() {
    QFETCH(QString, kind);
    QFETCH(QString, message);

    QString file = path(kind);
    if (kind == "empty") QVERIFY(writeFile(file, ""));
    if (kind == "comments") QVERIFY(writeFile(file, "# nothing yet\n\n  # at all\n"));
    if (kind == "settings") QVERIFY(writeFile(file, "rid=3 chances=pm table-max=9\nreset\n"));
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    if (kind == "device") file = "/dev/zero";
    if (kind == "socket") QVERIFY(makeSocket(file));
    if (kind == "folder") QVERIFY(QDir(dir_->path()).mkdir(kind));

    WindowDriver window;
    window.clickKeys({1, 2, 3, 4, 5, 0, 5});
    window.setValue("SpinEdit4", 40);
    const auto log = window.form().table().log();
    const QStringList row = window.carnetRow(7);
    ModalBoxCloser closer;
    {
        const HangGuard guard("Open of a FIFO, a device or a socket");
        QVERIFY(!window.form().openSpins(file));
    }
    QCOMPARE(closer.texts().size(), 1);
    QVERIFY2(closer.texts().front().contains(message), qPrintable(closer.texts().front()));
    QVERIFY(window.form().table().log() == log);
    QCOMPARE(window.carnetRow(7), row);
    QCOMPARE(window.control<QSpinBox>("SpinEdit4")->value(), 40);
    QVERIFY(window.control<QAction>("MenuItemUndo")->isEnabled());
    QVERIFY(window.form().hasUnsavedSpins());
}

void SessionOpenTest::savedSessionReopensInAnyWindowState() {
    // A session of a new window, with stakes past the other window's table maximum of 50.
    {
        WindowDriver window;
        window.form().setDrawSeed(2);
        window.setValue("SpinEdit1", 119);
        window.clickButton("Button2");
        QVERIFY(window.form().saveSpins(path("saved.txt")));
        QVERIFY(window.form().exportCarnet(path("shown.csv")));
    }
    QVERIFY2(fileContents(path("shown.csv")).contains(",64,"), "a stake above 50 was advised");

    ModalBoxCloser closer;
    WindowDriver fresh;
    QVERIFY(fresh.form().openSpins(path("saved.txt")));
    QVERIFY(fresh.form().exportCarnet(path("fresh.csv")));
    WindowDriver other;
    setOtherwise(other);
    QVERIFY(other.form().openSpins(path("saved.txt")));
    QVERIFY(other.form().exportCarnet(path("other.csv")));

    QCOMPARE(fileContents(path("other.csv")), fileContents(path("shown.csv")));
    QCOMPARE(fileContents(path("fresh.csv")), fileContents(path("shown.csv")));
    QCOMPARE(replayToolOutput({path("saved.txt"), "--table-max=50", "--progression=imbattibile"}),
             fileContents(path("shown.csv")));
    // The same alerts, and the settings the session was saved with.
    QCOMPARE(closer.texts().size(), 2);
    QCOMPARE(closer.texts()[1], closer.texts()[0]);
    QCOMPARE(settingsShown(other), settingsShown(fresh));
}

void SessionOpenTest::earlierSavedFileReopensAsSaved() {
    // As the window saved sessions before the starting state was written out: from a new
    // window, only what had changed since.
    const QByteArray earlier =
        "# VELTRIX 1.4.0 session saved 2025-05-02T21:14:03Z\n"
        "martingala chances=rn+eo 36 36 15 11 15 0 1 2 3 4 18 19 20 21 22 23 24 25 26\n"
        "27 28 29 30 31 32 33 34 35 36 1 1 1 3 3 3 5 5 5 7 7 7 9 9 2 2 2 2\n";
    QVERIFY(writeFile(path("earlier.txt"), earlier));
    WindowDriver window;
    setOtherwise(window);
    window.setValue("SpinEdit4", 1);
    ModalBoxCloser closer;
    QVERIFY(window.form().openSpins(path("earlier.txt")));
    QVERIFY(window.form().exportCarnet(path("carnet.csv")));
    QCOMPARE(fileContents(path("carnet.csv")), replayToolOutput({path("earlier.txt")}));
    QCOMPARE(window.control<QSpinBox>("SpinEdit4")->value(),
             static_cast<int>(veltrix::TABLE_MAX_LIMIT));
}

void SessionOpenTest::permanenceOpensWithTheWindowsSettings() {
    // Not a saved session, though its first line starts as one does.
    QVERIFY(writeFile(path("table3.txt"),
                      "# VELTRIX notes session saved by hand\n"
                      "36 36 15 11 15 0 1 2 3 4 18 19 20 21 22 23 24 25 26 9 9 9 9 9 2 2 2 2 2\n"));
    WindowDriver window;
    setOtherwise(window);
    const QList<int> settings = settingsShown(window);
    ModalBoxCloser closer;
    QVERIFY(window.form().openSpins(path("table3.txt")));
    QVERIFY(window.form().exportCarnet(path("carnet.csv")));
    QCOMPARE(fileContents(path("carnet.csv")),
             replayToolOutput({path("table3.txt"), "--progression=imbattibile", "--rid=7",
                               "--chances=pm,eo", "--table-max=50"}));
    QCOMPARE(settingsShown(window), settings);
}

// Open goes on past a full carnet with a RESET, as veltrix-replay --reset-when-full does; the
// window's own spins after it are refused at a full carnet, as ever.
void SessionOpenTest::fullCarnetAfterOpenIsRefusedAsAtTheTable() {
    QByteArray spins;
    for (int i = 0; i < 9998; ++i) spins += "7\n";
    QVERIFY(writeFile(path("full.txt"), spins));
    WindowDriver window;
    ModalBoxCloser closer;
    QVERIFY(window.form().openSpins(path("full.txt")));
    QCOMPARE(window.carnetCell(0, 9998), QStringLiteral("9998"));
    closer.clear();
    window.clickKey(7);
    QCOMPARE(closer.texts().size(), 1);
    QVERIFY2(closer.texts().constFirst().contains(QLatin1String("carnet is full")),
             qPrintable(closer.texts().constFirst()));
    QCOMPARE(window.carnetCell(0, 9998), QStringLiteral("9998"));
}

// A table is read as veltrix-replay reads it: the column the reader tells, or the one the player
// chooses when it cannot tell, as --column would.
void SessionOpenTest::tableOpensWithTheColumnToldOrAskedFor() {
    QVERIFY(writeFile(path("indexed.csv"), "1,17\n2,5\n3,0\n"));
    QVERIFY(writeFile(path("untold.csv"), "a,b,c\n17,5,2\n9,1,4\n"));
    WindowDriver window;
    {
        ModalBoxCloser closer;
        QVERIFY(window.form().openSpins(path("indexed.csv")));
        QCOMPARE(closer.texts().size(), 1);
        QVERIFY2(closer.texts().front().contains("read from column 2 of the table"),
                 qPrintable(closer.texts().front()));
    }
    QVERIFY(window.form().exportCarnet(path("carnet.csv")));
    QCOMPARE(fileContents(path("carnet.csv")), replayToolOutput({path("indexed.csv")}));

    const auto log = window.form().table().log();
    {
        const ColumnAnswer cancel(-1);
        ModalBoxCloser closer;
        QVERIFY(!window.form().openSpins(path("untold.csv")));
        QCOMPARE(cancel.offered(), (QStringList{"1: a", "2: b", "3: c"}));
        QCOMPARE(cancel.suggested(), QStringLiteral("1: a"));
        QCOMPARE(closer.texts().size(), 0);
    }
    // Two columns named as spins are: the question starts on the first of them.
    QVERIFY(writeFile(path("two-named.csv"), "Round,Result,Winning Number\n1,17,17\n2,5,5\n"));
    {
        const ColumnAnswer cancel(-1);
        ModalBoxCloser closer;
        QVERIFY(!window.form().openSpins(path("two-named.csv")));
        QCOMPARE(cancel.suggested(), QStringLiteral("2: Result"));
    }
    // Two columns of one name: the question starts on neither, and either may be chosen.
    QVERIFY(writeFile(path("same-name.csv"), "Number,Number\n17,5\n9,1\n"));
    {
        const ColumnAnswer cancel(-1);
        ModalBoxCloser closer;
        QVERIFY(!window.form().openSpins(path("same-name.csv")));
        QCOMPARE(cancel.offered(), (QStringList{"(choose a column)", "1: Number", "2: Number"}));
        QCOMPARE(cancel.suggested(), QStringLiteral("(choose a column)"));
    }
    {
        const ColumnAnswer placeholder(0);
        ModalBoxCloser closer;
        QVERIFY(!window.form().openSpins(path("same-name.csv")));
    }
    QVERIFY(window.form().table().log() == log);
    // The item at `choice` reads what --column=`column` reads.
    const auto answered = [&](const char* file, int choice, const char* column) {
        {
            const ColumnAnswer answer(choice);
            ModalBoxCloser closer;
            QVERIFY(window.form().openSpins(path(file)));
        }
        QVERIFY(window.form().exportCarnet(path("carnet.csv")));
        QCOMPARE(fileContents(path("carnet.csv")),
                 replayToolOutput({QStringLiteral("--column=") + column, path(file)}));
    };
    answered("same-name.csv", 2, "2");
    answered("untold.csv", 2, "3");
}

void SessionOpenTest::fileNamesAreEscapedInMessages_data() {
    QTest::addColumn<QString>("what");

    QTest::newRow("spins read") << "spins";
    QTest::newRow("a token that is no event") << "token";
    QTest::newRow("no spins") << "empty";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a failed save") << "save";
    QTest::newRow("a failed export") << "export";
}

void SessionOpenTest::fileNamesAreEscapedInMessages() {
    QFETCH(QString, what);

    const QString name = QStringLiteral("two\nlines\x1b[31m");
    const QString file = path(what == "save" || what == "export" ? name + "/x.txt" : name);
    if (what == "spins") QVERIFY(writeFile(file, "1 2 3\n"));
    if (what == "token") QVERIFY(writeFile(file, "1 x\n"));
    if (what == "empty") QVERIFY(writeFile(file, "\n"));
    if (what == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);

    WindowDriver window;
    window.clickKeys({4});
    ModalBoxCloser closer;
    {
        const HangGuard guard("Open of a FIFO named over two lines");
        if (what == "save") {
            QVERIFY(!window.form().saveSpins(file));
        } else if (what == "export") {
            QVERIFY(!window.form().exportCarnet(file));
        } else {
            QCOMPARE(window.form().openSpins(file), what == "spins");
        }
    }
    QCOMPARE(closer.texts().size(), 1);
    // The box may mark where long runs can break, with zero-width spaces.
    const QString text = QString(closer.texts().front()).remove(QChar(0x200B));
    QVERIFY2(text.contains(QStringLiteral("two\\x0alines\\x1b[31m")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("two\n")) && !text.contains(QChar(0x1b)),
             qPrintable(text));
}

void SessionOpenTest::longMessageWraps() {
    // One token of 100,000 letters: the message quotes its start and lists every event.
    QVERIFY(writeFile(path("letters.bin"), QByteArray(100000, 'z')));
    WindowDriver window;
    BoxMeasurer measurer;
    QVERIFY(!window.form().openSpins(path("letters.bin")));
    QCOMPARE(measurer.boxes().size(), 1);
    const ShownBox& box = measurer.boxes().front();
    QVERIFY2(box.text.contains("unknown event"), qPrintable(box.text));
    QVERIFY2(box.textFits, qPrintable(box.text));
    const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
    QVERIFY2(box.width <= std::max(560, screenWidth / 2 + 60),
             qPrintable(QString::number(box.width)));
}

QTEST_MAIN(SessionOpenTest)
#include "session_open_test.moc"
