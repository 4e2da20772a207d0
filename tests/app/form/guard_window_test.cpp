// The guard in the window: the line under the table counted by the ledger of play, a limit
// reached (every box 0 and "no bet", the advice line saying why and until when, one message
// box, nothing more counted, across undo and a restart on the same record), and the reality
// check's box with the clock moved: its first second, "Go on", a third one, and "Stop here"
// ending an RND run as EXIT does.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "controls/fitted_label.h"
#include "form/reality_check_box.h"
#include "guard.h"
#include "preferences/preferences_dialog.h"
#include "window_driver.h"

using veltrix::window::FittedLabel;
using veltrix::window::test::loseRedBlack;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

// Sat 19 Dec 2026 21:14 in Rome.
constexpr std::int64_t EVENING = 1'797'711'240;

QString line(WindowDriver& window, int index) {
    return window.control<FittedLabel>("AdvisedBets")->lines().value(index);
}

// Answers the modal boxes as they open: `answer` is handed each one.
class BoxAnswerer : public QObject {
  public:
    explicit BoxAnswerer(std::function<void(QMessageBox&)> answer) : answer_(std::move(answer)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible() && box != answering_) {
                answering_ = box;
                answer_(*box);
                answering_ = nullptr;
            }
        });
        poll_.start(10);
    }

  private:
    std::function<void(QMessageBox&)> answer_;
    QMessageBox* answering_ = nullptr;
    QTimer poll_;
};

}  // namespace

class GuardWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { zoneBefore_ = qgetenv("TZ"); }
    void cleanupTestCase() {
        if (zoneBefore_.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zoneBefore_);
    }
    void init();
    void lineFollowsSpinsUndoOpenAndTheClock();
    void aLimitReachedStopsAdviceAndCounting();
    void aStopThatEndsWithItsDayShowsTheAdviceAgain();
    void aRestartOnTheSameDayStillHoldsTheLimit();
    void realityCheckComesWithTheClockAndIgnoresItsFirstSecond();
    void stopHereEndsAnRndRunAsExitDoes();

  private:
    std::unique_ptr<WindowDriver> guardedWindow();
    QString record() const { return dir_->filePath(QStringLiteral("guard.conf")); }

    QByteArray zoneBefore_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::int64_t clock_ = EVENING;
    std::int64_t steady_ = 0;
};

void GuardWindowTest::init() {
    qputenv("TZ", "Europe/Rome");
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir_->filePath(QStringLiteral("state"))));
    clock_ = EVENING;
    steady_ = 0;
}

std::unique_ptr<WindowDriver> GuardWindowTest::guardedWindow() {
    auto window = std::make_unique<WindowDriver>();
    window->form().setClock([this] { return clock_; });
    window->form().setSteadyClock([this] { return steady_; });
    window->form().setGuardRecord(record().toStdString());
    return window;
}

void GuardWindowTest::lineFollowsSpinsUndoOpenAndTheClock() {
    auto window = guardedWindow();
    ModalBoxCloser closer;
    auto* label = window->control<FittedLabel>("AdvisedBets");
    QCOMPARE(line(*window, 1), QString::fromUtf8("0:00 played \u00B7 staked 0 \u00B7 net 0 \u00B7 "
                                                 "fair wheel's cost 0"));
    // Runs of red and black: MARTINGALA bets against them and loses.
    for (int i = 0; i < 6; ++i) loseRedBlack(*window);
    const veltrix::PlayLedger& ledger = window->form().ledger();
    QVERIFY(ledger.turnover() > 0);
    clock_ += 72 * 60;
    window->chooseMenu("MenuItemUndo");
    const QString shown = line(*window, 1);
    QVERIFY2(shown.startsWith(QStringLiteral("1:12 played")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("staked %1").arg(ledger.turnover())), qPrintable(shown));
    const QString net =
        (ledger.net() > 0 ? QStringLiteral("+") : QString()) + QString::number(ledger.net());
    QVERIFY2(shown.contains(QStringLiteral("net ") + net), qPrintable(shown));
    QVERIFY(label->accessibleDescription().endsWith(QStringLiteral(" of that")));
    QVERIFY(label->toolTip().contains(label->accessibleDescription()));
    // The line reads whole at the smallest window.
    window->form().resize(300, 180);
    QTRY_VERIFY(label->width() < 421);
    QVERIFY2(!label->isElided(), qPrintable(label->text()));
}

void GuardWindowTest::aLimitReachedStopsAdviceAndCounting() {
    auto window = guardedWindow();
    ModalBoxCloser closer;
    auto* dailyLoss = window->form().preferences().findChild<QSpinBox*>("PreferencesDailyLoss");
    QVERIFY(dailyLoss != nullptr);
    QCOMPARE(dailyLoss->accessibleName(), QStringLiteral("daily loss limit"));
    dailyLoss->setValue(5);
    emit dailyLoss->editingFinished();
    QCOMPARE(window->form().guard()->limit(veltrix::guard::Limit::DAILY_LOSS).inForce, 5);

    // MARTINGALA doubles after each loss until a lost stake would take the day past 5.
    for (int i = 0; i < 30 && line(*window, 0).startsWith(QStringLiteral("next")); ++i)
        loseRedBlack(*window);
    const QString stopped = QStringLiteral("daily loss limit of 5 reached: no advice until 00:00");
    QCOMPARE(line(*window, 0), stopped);
    const veltrix::Amount loss = window->form().guard()->dayLoss();
    QVERIFY2(loss > 0 && loss <= 5, qPrintable(QString::number(loss)));
    QCOMPARE(loss, -window->form().ledger().net());
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        QVERIFY(window->stakeIsIdle(selector));
        QCOMPARE(window->control<QWidget>(QStringLiteral("Edit%1").arg(selector))
                     ->accessibleDescription(),
                 QStringLiteral("no bet"));
    }
    QCOMPARE(window->form().ledger().entries().back().adviceShown, 0);

    // Spins go on; none of them counts, and the box said it once.
    const veltrix::Amount turnover = window->form().ledger().turnover();
    for (int i = 0; i < 8; ++i) loseRedBlack(*window);
    QCOMPARE(window->form().ledger().turnover(), turnover);
    QCOMPARE(window->form().ledger().entries().back().adviceShown, 0);
    QCOMPARE(closer.texts().filter(stopped).size(), 1);
    window->chooseMenu("MenuItemUndo");
    QCOMPARE(line(*window, 0), stopped);
    QCOMPARE(window->form().ledger().entries().back().adviceShown, 0);
    QVERIFY(window->form().guard()->save());
}

// A time limit reached in the evening holds the advice back until midnight; then the advice the
// engine holds is shown again, and the next spin's bets count.
void GuardWindowTest::aStopThatEndsWithItsDayShowsTheAdviceAgain() {
    auto window = guardedWindow();
    ModalBoxCloser closer;
    auto* interval = window->form().preferences().findChild<QComboBox*>("PreferencesRealityCheck");
    interval->setCurrentIndex(interval->findData(0));  // no reality check in the way
    window->form().guard()->setLimit(veltrix::guard::Limit::DAILY_TIME, 10);
    for (int i = 0; i < 30 && window->form().ledger().turnover() == 0; ++i) loseRedBlack(*window);
    for (int i = 0; i < 30 && !line(*window, 0).contains(QStringLiteral("next: ")); ++i)
        loseRedBlack(*window);
    QVERIFY2(!line(*window, 0).contains(QStringLiteral("no bet")), qPrintable(line(*window, 0)));
    clock_ += 11 * 60;
    window->form().guardMinute();
    QVERIFY2(line(*window, 0).startsWith(QStringLiteral("daily time limit")),
             qPrintable(line(*window, 0)));
    QCOMPARE(window->form().ledger().entries().back().adviceShown, 0);
    const veltrix::Amount turnover = window->form().ledger().turnover();

    clock_ = EVENING + 6 * 3600;  // past midnight
    window->form().guardMinute();
    QVERIFY2(line(*window, 0).startsWith(QStringLiteral("next: ")), qPrintable(line(*window, 0)));
    QVERIFY(window->form().ledger().entries().back().adviceShown != 0);
    loseRedBlack(*window);
    QVERIFY(window->form().ledger().turnover() > turnover);
}

void GuardWindowTest::aRestartOnTheSameDayStillHoldsTheLimit() {
    veltrix::Amount loss = 0;
    {
        auto window = guardedWindow();
        ModalBoxCloser closer;
        window->form().guard()->setLimit(veltrix::guard::Limit::DAILY_LOSS, 5);
        for (int i = 0; i < 30 && line(*window, 0).startsWith(QStringLiteral("next")); ++i)
            loseRedBlack(*window);
        loss = window->form().guard()->dayLoss();
        QVERIFY(loss > 0);
        QVERIFY(window->form().guard()->save());
    }
    clock_ += 3600;
    ModalBoxCloser closer;  // the new window says the stop as the guard is handed to it
    auto window = guardedWindow();
    QCOMPARE(closer.texts().size(), 1);
    QCOMPARE(window->form().guard()->dayLoss(), loss);
    const QString stopped = QStringLiteral("daily loss limit of 5 reached: no advice until 00:00");
    QCOMPARE(line(*window, 0), stopped);
    loseRedBlack(*window);
    loseRedBlack(*window);
    QCOMPARE(line(*window, 0), stopped);
    QCOMPARE(window->form().ledger().turnover(), 0);
    // The Guard page says what is in force, and when a looser value would apply.
    auto* dailyLoss = window->form().preferences().findChild<QSpinBox*>("PreferencesDailyLoss");
    dailyLoss->setValue(0);
    emit dailyLoss->editingFinished();
    auto* note = window->form().preferences().findChild<QLabel*>("PreferencesDailyLossNote");
    QCOMPARE(note->text(),
             QStringLiteral("off applies from Sun 20 Dec 22:14; until then 5 holds."));
    QCOMPARE(line(*window, 0), stopped);
}

void GuardWindowTest::realityCheckComesWithTheClockAndIgnoresItsFirstSecond() {
    auto window = guardedWindow();
    auto* interval = window->form().preferences().findChild<QComboBox*>("PreferencesRealityCheck");
    QCOMPARE(interval->accessibleName(), QStringLiteral("reality check"));
    QCOMPARE(interval->currentData().toInt(), 60);
    interval->setCurrentIndex(interval->findData(10));
    QStringList texts;
    bool enterIgnored = false;
    BoxAnswerer answerer([&](QMessageBox& box) {
        if (box.objectName() != QStringLiteral("RealityCheck")) {
            box.buttons().front()->click();
            return;
        }
        texts.append(box.text());
        QTest::keyClick(&box, Qt::Key_Return);  // typed for a spin as it appeared
        enterIgnored = box.isVisible();
        steady_ += 1000;
        box.findChild<QPushButton*>("RealityCheckGoOn")->click();
    });
    window->clickKey(17);
    clock_ += 599;
    window->clickKey(5);
    QCOMPARE(texts.size(), 0);
    clock_ += 1;
    window->clickKey(8);
    QCOMPARE(texts.size(), 1);
    QVERIFY(enterIgnored);
    QVERIFY2(texts[0].contains(QStringLiteral("this session for 0:10")), qPrintable(texts[0]));
    QVERIFY2(texts[0].contains(QStringLiteral("today")), qPrintable(texts[0]));
    QVERIFY(!texts[0].contains(QStringLiteral("Today's play")));
    // Two more "Go on"s; the fourth box says how long the day's play has lasted, and comes
    // after half the interval, never under 10 minutes.
    for (int i = 0; i < 3; ++i) {
        clock_ += 600;
        window->form().checkReality();
    }
    QCOMPARE(texts.size(), 4);
    QVERIFY2(texts[3].contains(QStringLiteral("Today's play has lasted 0:40")),
             qPrintable(texts[3]));
    QCOMPARE(window->form().guard()->goOnsToday(), 4);
    clock_ += 599;
    window->form().checkReality();
    QCOMPARE(texts.size(), 4);
}

void GuardWindowTest::stopHereEndsAnRndRunAsExitDoes() {
    auto window = guardedWindow();
    window->form()
        .preferences()
        .findChild<QComboBox*>("PreferencesRealityCheck")
        ->setCurrentIndex(1);
    int checks = 0;
    bool saveAsked = false;
    BoxAnswerer answerer([&](QMessageBox& box) {
        if (box.objectName() == QStringLiteral("RealityCheck")) {
            ++checks;
            steady_ += 1000;
            QCOMPARE(box.defaultButton(), box.findChild<QPushButton*>("RealityCheckStop"));
            QTest::keyClick(&box, Qt::Key_Return);  // the default: Stop here
            return;
        }
        saveAsked = true;  // the Save question of EXIT: the player lets the spins go
        box.button(QMessageBox::Discard)->click();
    });
    window->clickKey(17);
    clock_ += 600;
    window->setValue("SpinEdit1", 50);
    window->clickButton("Button2");
    QCOMPARE(checks, 1);
    QVERIFY(saveAsked);
    QCOMPARE(window->form().table().spins().size(), 2U);  // the run waited at the box, then ended
    QTRY_VERIFY(!window->form().isVisible());
}

QTEST_MAIN(GuardWindowTest)
#include "guard_window_test.moc"
