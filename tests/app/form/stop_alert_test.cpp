// Stop-loss and stop-win alerts: modal boxes with one button, in their order, closed by the
// test as a player would close them.

#include <QMessageBox>
#include <QTest>

#include "carnet/carnet_model.h"
#include "window_driver.h"

using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

const QString LOSE_RN = QStringLiteral("STOP LOSE ROUGE/NOIR !!!!");
const QString LOSE_PM = QStringLiteral("STOP LOSE PASSE/MANQUE !!!!");
const QString LOSE_EO = QStringLiteral("STOP LOSE EVEN/ODD!!!!");
const QString WIN_RN = QStringLiteral("STOP WIN ROUGE/NOIR !!!!");
const QString WIN_PM = QStringLiteral("STOP WIN PASSE/MANQUE !!!!");
const QString WIN_EO = QStringLiteral("STOP WIN EVEN/ODD!!!!");

// After 36, 36, 15, 11 every pair has banked 1 unit and has a bet of 1 pending; the next 15
// loses it: every pair stands at a loss of 1 with a gain of 1.
void reachBothLimitsOnEveryPair(WindowDriver& window) {
    window.clickKeys({36, 36, 15, 11});
}

}  // namespace

class StopAlertTest : public QObject {
    Q_OBJECT

  private slots:
    void boxesOfTheSwitchedOnPairsAtTheirLimits_data();
    void boxesOfTheSwitchedOnPairsAtTheirLimits();
    void randomRunWaitsAtEachBoxAndGoesOn();
};

void StopAlertTest::boxesOfTheSwitchedOnPairsAtTheirLimits_data() {
    QTest::addColumn<bool>("redBlack");
    QTest::addColumn<bool>("passeManque");
    QTest::addColumn<bool>("evenOdd");
    QTest::addColumn<int>("stopLoss");
    QTest::addColumn<int>("stopWin");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QStringList>("afterZero");

    // Every switched-on pair stands at a loss of 1 with a gain of 1. A zero next loses the pending
    // stake too: the loss reaches 2 or more, the gain stays 1.
    const QStringList six{LOSE_RN, LOSE_PM, LOSE_EO, WIN_RN, WIN_PM, WIN_EO};
    QTest::newRow("every pair: six boxes in order") << true << true << true << 1 << 1 << six << six;
    QTest::newRow("limits at zero show nothing")
        << true << true << true << 0 << 0 << QStringList{} << QStringList{};
    QTest::newRow("start state: red/black")
        << true << false << false << 1 << 1 << QStringList{LOSE_RN, WIN_RN}
        << QStringList{LOSE_RN, WIN_RN};
    QTest::newRow("passe/manque") << false << true << false << 1 << 1
                                  << QStringList{LOSE_PM, WIN_PM} << QStringList{LOSE_PM, WIN_PM};
    QTest::newRow("even/odd and red/black")
        << true << false << true << 1 << 1 << QStringList{LOSE_RN, LOSE_EO, WIN_RN, WIN_EO}
        << QStringList{LOSE_RN, LOSE_EO, WIN_RN, WIN_EO};
    QTest::newRow("none") << false << false << false << 1 << 1 << QStringList{} << QStringList{};
    QTest::newRow("loss equals the limit")
        << true << false << false << 1 << 0 << QStringList{LOSE_RN} << QStringList{LOSE_RN};
    QTest::newRow("loss short of the limit")
        << true << false << false << 2 << 0 << QStringList{} << QStringList{LOSE_RN};
    QTest::newRow("gain equals the limit")
        << true << false << false << 0 << 1 << QStringList{WIN_RN} << QStringList{WIN_RN};
    QTest::newRow("gain short of the limit")
        << true << false << false << 0 << 2 << QStringList{} << QStringList{};
    QTest::newRow("both at the top of the range")
        << true << false << false << 100 << 100 << QStringList{} << QStringList{};
}

void StopAlertTest::boxesOfTheSwitchedOnPairsAtTheirLimits() {
    QFETCH(bool, redBlack);
    QFETCH(bool, passeManque);
    QFETCH(bool, evenOdd);
    QFETCH(int, stopLoss);
    QFETCH(int, stopWin);
    QFETCH(QStringList, alerts);
    QFETCH(QStringList, afterZero);

    WindowDriver window;
    window.setChances(redBlack, passeManque, evenOdd);
    ModalBoxCloser closer;
    reachBothLimitsOnEveryPair(window);
    window.setValue("SpinEdit2", stopLoss);  // read at the next spin
    window.setValue("SpinEdit3", stopWin);
    closer.clear();

    window.clickKey(15);
    QCOMPARE(closer.texts(), alerts);
    QCOMPARE(closer.icons(), QList<int>(alerts.size(), QMessageBox::NoIcon));
    // The boxes come last: the spin was fully shown before the first one opened.
    QCOMPARE(window.lines("Memo1").constLast(), QStringLiteral("15"));
    QCOMPARE(window.form().carnet().rowsWritten(), 5);

    closer.clear();
    window.clickKey(0);
    QCOMPARE(closer.texts(), afterZero);
}

void StopAlertTest::randomRunWaitsAtEachBoxAndGoesOn() {
    WindowDriver window;
    window.form().setDrawSeed(77);
    window.setChances(true, true, true);
    window.setValue("SpinEdit1", 40);
    window.setValue("SpinEdit2", 2);
    window.setValue("SpinEdit3", 1);
    ModalBoxCloser closer;
    window.clickButton("Button2");

    const QStringList spins = window.lines("Memo1");
    QCOMPARE(spins.size(), 40);  // the run went on after every box
    veltrix::Table table;
    table.setChances({true, true, true});
    table.setStopLoss(2);
    table.setStopWin(1);
    veltrix::window::test::AlertRecorder recorder;
    for (std::int32_t n : veltrix::window::test::numbersOf(spins)) table.spin(n, recorder);
    QVERIFY2(recorder.alerts.size() > 6, "the drawn run reaches the limits");
    QCOMPARE(closer.texts(), recorder.alerts);
}

QTEST_MAIN(StopAlertTest)
#include "stop_alert_test.moc"
