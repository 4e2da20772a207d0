// kill -9 during an RND run of 1,000 spins, at moments spread over the run: the next window
// restores every spin the killed one had shown (the spin being entered may be there or not),
// and the restored carnet is veltrix-replay's for the same seed and count, byte for byte.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <random>

#include "crash_child.h"
#include "window_driver.h"

using veltrix::window::test::fileContents;
using veltrix::window::test::lastShown;
using veltrix::window::test::WindowDriver;

namespace {

constexpr int RUN_SPINS = 1000;

}  // namespace

class JournalKillTest : public QObject {
    Q_OBJECT

  private slots:
    void killedDuringRndLosesNoShownSpin();
};

void JournalKillTest::killedDuringRndLosesNoShownSpin() {
    std::mt19937 random(20240611);
    // Kill points over the whole run, the first and last spins included.
    std::vector<int> targets{1, RUN_SPINS - 1};
    for (int i = 0; i < 5; ++i)
        targets.push_back(std::uniform_int_distribution(2, RUN_SPINS - 2)(random));
    for (const int target : targets) {
        const unsigned delayMicroseconds = std::uniform_int_distribution(0U, 1500U)(random);
        const std::uint64_t seed = random();
        const QString trial = QStringLiteral("seed %1, kill after %2 spins shown + %3 us")
                                  .arg(seed)
                                  .arg(target)
                                  .arg(delayMicroseconds);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray state = QFile::encodeName(dir.filePath(QStringLiteral("state")));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_STATE_HOME"), QString::fromLocal8Bit(state));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QStringLiteral(CRASH_CHILD),
                    {QString::number(seed), QString::number(RUN_SPINS)});
        QVERIFY2(child.waitForStarted(), qPrintable(trial));
        QByteArray output;
        while (lastShown(output) < target && !output.contains("done")) {
            QVERIFY2(child.waitForReadyRead(30000), qPrintable(trial + ": " + output.right(200)));
            output += child.readAllStandardOutput();
        }
        ::usleep(delayMicroseconds);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(30000));
        output += child.readAllStandardOutput();
        // Near the end the run may finish first: then all of it must come back.
        const int shown = lastShown(output);
        if (output.contains("done")) QCOMPARE(shown, RUN_SPINS);

        qputenv("XDG_STATE_HOME", state);
        WindowDriver window;
        QTimer answer;  // the offer's default button, as Return gives it
        connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start(5);
        window.form().startJournal();
        answer.stop();
        qunsetenv("XDG_STATE_HOME");

        const std::int64_t restored = window.form().table().spinCount();
        // Every spin shown is there; beyond them, only the one being entered at the kill.
        QVERIFY2(
            restored == shown || restored == shown + 1,
            qPrintable(trial + QStringLiteral(": %1 shown, %2 restored").arg(shown).arg(restored)));
        const QString csv = dir.filePath(QStringLiteral("restored.csv"));
        QVERIFY(window.form().exportCarnet(csv));
        QProcess tool;
        tool.start(QStringLiteral(REPLAY_TOOL), {QStringLiteral("--random=%1").arg(restored),
                                                 QStringLiteral("--seed=%1").arg(seed)});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY2(tool.readAllStandardOutput() == fileContents(csv), qPrintable(trial));
    }
}

QTEST_MAIN(JournalKillTest)
#include "journal_kill_test.moc"
