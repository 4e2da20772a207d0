// What the table shows a player beyond its boxes: the line of advised bets and of the session's
// time, turnover, net result and fair wheel's cost under the felt, whole at any stake; and stake
// boxes whose digits read at WCAG AA contrast.

#include <QLocale>
#include <QTabWidget>
#include <QTest>

#include "carnet/carnet_model.h"
#include "controls/fitted_label.h"
#include "controls/fitted_text.h"
#include "look/contrast.h"
#include "look/palette.h"
#include "window_driver.h"

using veltrix::window::FittedLabel;
using veltrix::window::test::loseRedBlack;
using veltrix::window::test::WindowDriver;

namespace {

QString grouped(qlonglong value) {
    return QLocale(QLocale::English).toString(value);
}

veltrix::window::Rgb rgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

// The line shows every line whole, each within the label.
void expectWhole(const FittedLabel& line, const QStringList& expected) {
    QCOMPARE(line.lines(), expected);
    QVERIFY2(!line.isElided(), qPrintable(line.text()));
    QCOMPARE(line.text(), expected.join(QLatin1Char('\n')));
    const QFontMetricsF metrics(line.font());
    for (const QString& text : expected)
        QVERIFY2(metrics.horizontalAdvance(text) <= line.contentsRect().width(), qPrintable(text));
}

// The second line with the clock standing still: "0:00 played".
QString playLine(qlonglong staked, qlonglong net) {
    return QString::fromUtf8(
               "0:00 played \u00B7 staked %1 \u00B7 net %2%3 \u00B7 fair wheel's cost %4")
        .arg(grouped(staked), net > 0 ? QStringLiteral("+") : QString(), grouped(net),
             grouped((staked + 18) / 37));
}

}  // namespace

class TableDisplayTest : public QObject {
    Q_OBJECT

  private slots:
    void advisedBetsLineStartsWithNoBet();
    void advisedBetsLineFollowsALongLosingRun();
    void advisedBetsLineReadsWholeAtTheLargestStakes();
    void advisedBetsLineShowsMoneyBesideUnits();
    void stakeBoxesReadAtAAContrast();
};

void TableDisplayTest::advisedBetsLineStartsWithNoBet() {
    WindowDriver window;
    auto* line = window.control<FittedLabel>("AdvisedBets");
    QCOMPARE(line->parentWidget()->objectName(), QStringLiteral("TabSheet1"));
    expectWhole(*line, {"next: no bet", playLine(0, 0)});
}

// MARTINGALA doubles after each loss: after k losses from 1 unit the stake is 2^k and the
// session has lost 2^k - 1. The line names the side the lit box names, with the whole stake,
// up to the table maximum, also in the smallest window.
void TableDisplayTest::advisedBetsLineFollowsALongLosingRun() {
    WindowDriver window;
    window.form().setClock([] { return std::int64_t{1'766'000'000}; });
    auto* line = window.control<FittedLabel>("AdvisedBets");
    qlonglong stake = 0;
    int spins = 0;
    while (stake < veltrix::TABLE_MAX_LIMIT && spins++ < 200) {
        loseRedBlack(window);
        const bool red = !window.stakeIsIdle(veltrix::XR);
        const bool black = !window.stakeIsIdle(veltrix::XN);
        if (!red && !black) {
            QCOMPARE(line->lines().value(0), QStringLiteral("next: no bet"));
            continue;
        }
        stake = window.stakeText(red ? veltrix::XR : veltrix::XN).toLongLong();
        const QString side = red ? QStringLiteral("red") : QStringLiteral("black");
        expectWhole(*line, {QStringLiteral("next: %1 %2").arg(side, grouped(stake)),
                            playLine(stake - 1, 1 - stake)});
    }
    QCOMPARE(stake, veltrix::TABLE_MAX_LIMIT);
    QVERIFY(line->lines().value(0).endsWith(QLatin1String(" 1,073,741,824")));
    // Every bet lost: 1 + 2 + ... + 2^29 staked, and lost.
    QCOMPARE(line->lines().value(1), playLine(1'073'741'823, -1'073'741'823));

    window.form().resize(300, 180);  // the window stops at its smallest size
    QTRY_VERIFY(line->width() < 421);
    QVERIFY(line->font().pixelSize() < 12);
    expectWhole(*line, line->lines());
}

// All three pairs at the table maximum at once, the longest line there is: whole at the
// designed size; at any size, if ever cut, visibly so and whole in the tooltip.
void TableDisplayTest::advisedBetsLineReadsWholeAtTheLargestStakes() {
    WindowDriver window;
    auto* line = window.control<FittedLabel>("AdvisedBets");
    window.form().SETPUNTA(veltrix::TABLE_MAX_LIMIT);
    for (std::int32_t selector : {veltrix::XN, veltrix::XP, veltrix::XE})
        window.form().MISECHS(selector);
    const QString bets = QString::fromUtf8(
        "next: black 1,073,741,824 \u00B7 19/36 1,073,741,824 \u00B7 even 1,073,741,824");
    expectWhole(*line, {bets, playLine(0, 0)});

    window.form().resize(300, 180);
    QTRY_VERIFY(line->width() < 421);
    if (line->isElided()) {
        QVERIFY(line->text().contains(QChar(0x2026)));
        QCOMPARE(line->toolTip(),
                 bets + QString::fromUtf8("\n0:00 played \u00B7 staked 0 \u00B7 net 0 "
                                          "\u00B7 a fair wheel costs 0 of that"));
    }
    window.form().CLTEXTSE();
    expectWhole(*line, {"next: no bet", playLine(0, 0)});
}

// Idle boxes are green and advised ones yellow, and the digits on both read at 4.5:1 or more.
// The unit value of the Preferences beside each amount; the stake box keeps its units. At the
// largest stake in the smallest window the line reads whole, or whole in its tooltip.
void TableDisplayTest::advisedBetsLineShowsMoneyBesideUnits() {
    WindowDriver window;
    auto* line = window.control<FittedLabel>("AdvisedBets");
    window.form().setMoney({50, "EUR"});
    const QString figures = QStringLiteral(
        "0:00 played \u00B7 staked 0 \u00B7 net 0 (0.00 EUR) \u00B7 fair wheel's cost 0");
    const QString whole = QStringLiteral(
        "0:00 played \u00B7 staked 0 (0.00 EUR) \u00B7 net 0 (0.00 EUR) \u00B7 a fair wheel costs "
        "0 "
        "(0.00 EUR) of that");
    expectWhole(*line, {"next: no bet", figures});
    window.form().SETPUNTA(veltrix::TABLE_MAX_LIMIT);
    window.form().MISECHS(veltrix::XN);
    const QString bets = QStringLiteral("next: black 1,073,741,824 (536,870,912.00 EUR)");
    expectWhole(*line, {bets, figures});
    QCOMPARE(line->accessibleDescription(), whole);
    QCOMPARE(window.stakeText(veltrix::XN), QStringLiteral("1073741824"));

    window.form().resize(300, 180);
    QTRY_VERIFY(line->width() < 421);
    if (line->isElided())
        QCOMPARE(line->toolTip(), bets + QLatin1Char('\n') + whole);
    else
        expectWhole(*line, line->lines());
    window.form().setMoney({});
    QCOMPARE(line->lines().value(0), QStringLiteral("next: black 1,073,741,824"));
}

void TableDisplayTest::stakeBoxesReadAtAAContrast() {
    WindowDriver window;
    const auto ratio = [&](std::int32_t selector) {
        const QPalette colours =
            window.control<QWidget>(QStringLiteral("Edit%1").arg(selector))->palette();
        return veltrix::window::contrastRatio(rgb(colours.color(QPalette::Text)),
                                              rgb(colours.color(QPalette::Base)));
    };
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        QVERIFY(window.stakeIsIdle(selector));
        QVERIFY2(
            ratio(selector) >= veltrix::window::READABLE_CONTRAST,
            qPrintable(QStringLiteral("idle Edit%1: %2:1").arg(selector).arg(ratio(selector))));
    }
    window.form().SETPUNTA(12345);
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        window.form().MISECHS(selector);
        QCOMPARE(window.stakeColour(selector), veltrix::window::palette::ADVISED_STAKE);
        QVERIFY2(
            ratio(selector) >= veltrix::window::READABLE_CONTRAST,
            qPrintable(QStringLiteral("advised Edit%1: %2:1").arg(selector).arg(ratio(selector))));
    }
}

QTEST_MAIN(TableDisplayTest)
#include "table_display_test.moc"
