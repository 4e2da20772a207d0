// kill -9 of a window entering spins, at moments spread over its evening, with the archive
// written on its beat: the next window restores the session, and the archive then holds one
// session with every spin restored, each entered, and no second one.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <random>

#include "archive.h"
#include "crash_child.h"
#include "form/unit1.h"
#include "window_driver.h"

using veltrix::window::test::lastShown;
using veltrix::window::test::WindowDriver;

namespace {

// Spins the child is asked to enter; the kill points below are drawn from 1 to 299, so each one
// falls short of the full run.
constexpr int RUN_SPINS = 300;

}  // namespace

class ArchiveKillTest : public QObject {
    Q_OBJECT

  private slots:
    void killedWhileEnteringIsOneArchivedSessionWithEverySpin();
};

// Each trial runs a child process to its target, kills it, then restores its journal in a window
// of this process and reads the archive back.
void ArchiveKillTest::killedWhileEnteringIsOneArchivedSessionWithEverySpin() {
    // The fixed seed makes a failing kill point come up again on the next run; with the two ends,
    // 1 and 299, there are five trials.
    std::mt19937 random(20270104);
    std::vector<int> targets{1, RUN_SPINS - 1};
    for (int i = 0; i < 3; ++i)
        targets.push_back(std::uniform_int_distribution(2, RUN_SPINS - 2)(random));
    for (const int target : targets) {
        const QString trial = QStringLiteral("kill after %1 spins shown").arg(target);
        // A fresh folder per trial, so that the single session expected at the end can only come
        // from this trial.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray state = QFile::encodeName(dir.filePath(QStringLiteral("state")));
        const QString archive = dir.filePath(QStringLiteral("archive.sqlite"));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromLocal8Bit(state));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(CRASH_CHILD), {archive, QString::number(RUN_SPINS)});
        QVERIFY2(child.waitForStarted(), qPrintable(trial));
        QByteArray output;
        // Output is gathered across reads because one read may end in the middle of a line; "done"
        // ends the wait if the child finishes first.
        while (lastShown(output) < target && !output.contains("done")) {
            QVERIFY2(child.waitForReadyRead(30000), qPrintable(trial + ": " + output.right(200)));
            output += child.readAllStandardOutput();
        }
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        // The child may have shown more spins between the last read and the kill, so what is left
        // in the pipe is counted too.
        output += child.readAllStandardOutput();
        const int shown = lastShown(output);

        // The journal has to be looked for where the child left it, so this must precede
        // startJournal(). No QVERIFY stands before the unset, as a failing one returns at once and
        // would leave the variable set.
        qputenv("XDG_STATE_HOME", state);
        WindowDriver window;
        window.form().setArchive(veltrix::archive::Archive::open(
            QFile::encodeName(archive).toStdString(), [] { return std::int64_t{0}; }));
        QTimer answer;  // the offer's default button, Restore, as Return gives it
        connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
        // Started beforehand, because the offer is modal and holds startJournal() until it is
        // answered; the timer still fires inside the box's event loop.
        answer.start(5);
        window.form().startJournal();
        answer.stop();
        qunsetenv("XDG_STATE_HOME");
        QVERIFY2(window.form().writeArchive(true), qPrintable(trial));

        const std::int64_t restored = window.form().table().spinCount();
        // A kill can fall after a spin is recorded but before it is reported: with 120 shown, 120
        // or 121 restored passes, while 119 would be a lost spin.
        QVERIFY2(
            restored == shown || restored == shown + 1,
            qPrintable(trial + QStringLiteral(": %1 shown, %2 restored").arg(shown).arg(restored)));
        // Opened anew, so the checks read what reached the file and not what the window holds.
        const auto kept = veltrix::archive::Archive::open(QFile::encodeName(archive).toStdString(),
                                                          [] { return std::int64_t{0}; });
        const auto sessions = kept->sessions();
        QCOMPARE(sessions.size(), std::size_t{1});
        QCOMPARE(sessions.front().figures.enteredSpins, restored);
        const auto stored = kept->session(sessions.front().id);
        QVERIFY(stored.has_value());
        QCOMPARE(static_cast<std::int64_t>(stored->marks.size()), restored);
    }
}

QTEST_MAIN(ArchiveKillTest)
#include "archive_kill_test.moc"
