// Numbers shown whole: their text matches veltrix-replay's whatever the desktop's locale, and a
// stake box shows its whole value, shrunk to fit or, at the smallest readable size, visibly
// elided with the whole value in its tooltip.

#include <QFontMetricsF>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "controls/fitted_line_edit.h"
#include "controls/fitted_text.h"
#include "look/fonts.h"
#include "window_driver.h"

using veltrix::window::FittedLineEdit;
using veltrix::window::fitText;
using veltrix::window::MINIMUM_NUMBER_PIXELS;
using veltrix::window::numberText;
using veltrix::window::test::WindowDriver;

namespace {

// Checks how a number becomes text and how that text is fitted into a limited width, first through
// numberText and fitText alone, then through the stake boxes of a whole window. Expected widths
// are measured from the fonts at run time, so the fitting checks compare measured pixels rather
// than stored ones. The locale tests replace the default locale of the whole process, so the guard
// that does this must outlive all that is tested under it.
constexpr std::int64_t INT64_LOWEST = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t INT64_HIGHEST = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();

// The pixels a line edit leaves its text without scrolling it: its contents rectangle less
// the 2 pixels QLineEdit keeps on each side and the pixel it keeps for the caret.
int lineEditRoom(const QLineEdit& box) {
    QStyleOptionFrame panel;
    panel.initFrom(&box);
    panel.rect = box.rect();
    // initFrom does not fill in the frame width. Left at zero, the style could lay out the
    // contents as if there were no frame, and the room would come out too large.
    panel.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box);
    panel.features = QStyleOptionFrame::None;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &box);
    // With no text margins, a contents rectangle 29 px wide leaves 29 - 4 - 1 = 24 px.
    return contents.marginsRemoved(box.textMargins()).width() - 2 * 2 - 1;
}

// A desktop whose locale groups digits and writes digits and minus signs of its own, for as
// long as it lives.
class ForeignDesktop {
  public:
    ForeignDesktop() { QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt)); }
    ~ForeignDesktop() { QLocale::setDefault(before_); }
    ForeignDesktop(const ForeignDesktop&) = delete;
    ForeignDesktop& operator=(const ForeignDesktop&) = delete;

  private:
    // A default-constructed QLocale takes the current default, and members are built before the
    // constructor's body runs, so this holds the locale from before the switch.
    QLocale before_;
};

// Rounded up to compare with a room in whole pixels: a text 23.2 px wide needs 24.
qreal widthOf(const QFont& font, const QString& text) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

}  // namespace

// Qt Test calls a slot ending in _data first, then runs the test of the same name once for each
// row. The names and types given to QFETCH must match the columns added there.
class FittedTextTest : public QObject {
    Q_OBJECT

  private slots:
    void numberTextIsReplayText_data();
    void numberTextIsReplayText();
    void windowIgnoresTheDesktopLocale();
    void fitTextTakesTheLargestSizeThatFits_data();
    void fitTextTakesTheLargestSizeThatFits();
    void stakeBoxShowsTheWholeNumber_data();
    void stakeBoxShowsTheWholeNumber();
    void stakeBoxGoesBackToItsNaturalFont();
};

void FittedTextTest::numberTextIsReplayText_data() {
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0LL << "0";
    QTest::newRow("1024, no separator") << 1024LL << "1024";
    QTest::newRow("-1023, ASCII minus") << -1023LL << "-1023";
    QTest::newRow("67108864") << 67108864LL << "67108864";
    // The braces give the column's exact type: Qt Test checks the type of each value against its
    // column, and std::int64_t may be long rather than long long.
    QTest::newRow("lowest 32-bit") << qlonglong{INT32_LOWEST} << "-2147483648";
    QTest::newRow("highest 64-bit, 19 digits") << qlonglong{INT64_HIGHEST} << "9223372036854775807";
    QTest::newRow("lowest 64-bit, 20 characters")
        << qlonglong{INT64_LOWEST} << "-9223372036854775808";
}

void FittedTextTest::numberTextIsReplayText() {
    QFETCH(qlonglong, value);
    QFETCH(QString, text);

    // It needs a name: an unnamed temporary would put the old locale back before the next line.
    const ForeignDesktop desktop;
    const QString shown = numberText(value);
    QCOMPARE(shown, text);
    // std::to_string neither groups digits nor uses QLocale, so it is a second reference beside
    // the table.
    QCOMPARE(shown.toStdString(), std::to_string(value));
}

void FittedTextTest::windowIgnoresTheDesktopLocale() {
    // Declared before the window, so destroyed after it: the window is built, used and torn down
    // under the foreign locale.
    const ForeignDesktop desktop;
    WindowDriver window;
    window.setValue("SpinEdit2", 100);
    QCOMPARE(window.control<QSpinBox>("SpinEdit1")->text(), QStringLiteral("1"));
    QCOMPARE(window.control<QSpinBox>("SpinEdit2")->text(), QStringLiteral("100"));
    QCOMPARE(window.control<QSpinBox>("SpinEdit3")->text(), QStringLiteral("0"));
    window.clickKeys({7, 36, 0});
    QCOMPARE(window.lines("Memo1"), (QStringList{"7", "36", "0"}));
    window.form().SETPUNTA(-1024);
    QCOMPARE(window.form().GETSPUNTA(), QStringLiteral("-1024"));
}

void FittedTextTest::fitTextTakesTheLargestSizeThatFits_data() {
    QTest::addColumn<QString>("text");
    // 0 means that no text width is counted and extraRoom alone is the room.
    QTest::addColumn<int>("roomAtPixels");  // the room is the text's width at this size
    QTest::addColumn<int>("extraRoom");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("elided");
    QTest::addColumn<bool>("narrow");  // drawn in the narrow face

    QTest::newRow("fits at the natural size") << "1024" << 13 << 0 << 13 << false << false;
    QTest::newRow("fits only at 10 px") << "67108864" << 10 << 0 << 10 << false << false;
    QTest::newRow("fits only at the minimum")
        << "1073741824" << MINIMUM_NUMBER_PIXELS << 0 << MINIMUM_NUMBER_PIXELS << false << false;
    // The narrow face is tried from the natural size down: 9 px is its largest that fits.
    QTest::newRow("one pixel short at the minimum: the narrow face")
        << "-2147483648" << MINIMUM_NUMBER_PIXELS << -1 << 9 << false << true;
    QTest::newRow("20 characters in a stake box's room: elided")
        << "-9223372036854775808" << 0 << 24 << MINIMUM_NUMBER_PIXELS << true << false;
    QTest::newRow("20 characters with room to spare")
        << "-9223372036854775808" << 13 << 5 << 13 << false << false;
}

// Builds the room from the row, then checks the size, face and elision that fitText chose, and
// last that the shown text fits.
void FittedTextTest::fitTextTakesTheLargestSizeThatFits() {
    QFETCH(QString, text);
    QFETCH(int, roomAtPixels);
    QFETCH(int, extraRoom);
    QFETCH(int, pixels);
    QFETCH(bool, elided);
    QFETCH(bool, narrow);

    const QFont natural = veltrix::window::windowFont();
    QFont sized = natural;
    // A pixel size of 0 is not valid for a font, so such a row leaves the natural size.
    if (roomAtPixels > 0) sized.setPixelSize(roomAtPixels);
    // For the elided row this is 0 + 24 = 24 px; for the narrow one, the width at the minimum size
    // less 1.
    const int room = (roomAtPixels > 0 ? static_cast<int>(widthOf(sized, text)) : 0) + extraRoom;

    const veltrix::window::FittedText fit = fitText(text, natural, room);
    QCOMPARE(fit.font.pixelSize(), pixels);
    QCOMPARE(fit.font.families(),
             (narrow ? veltrix::window::narrowOf(natural) : natural).families());
    if (narrow) {
        // The largest size of the narrow face that fits: one pixel more would not.
        QFont larger = fit.font;
        // With 9 px expected, the text at 10 px must be wider than the room.
        larger.setPixelSize(pixels + 1);
        QVERIFY(widthOf(larger, text) > room);
    }
    QCOMPARE(fit.elided, elided);
    QVERIFY(widthOf(fit.font, fit.shown) <= room);
    if (elided) {
        QVERIFY2(fit.shown.endsWith(QChar(0x2026)), qPrintable(fit.shown));
        // Without its last character, the ellipsis, the shown text must be the start of the
        // number, so the cut is at the end.
        QVERIFY(text.startsWith(fit.shown.chopped(1)));
        // An ellipsis alone would tell the player nothing: at least one character of the number
        // stays.
        QVERIFY(fit.shown.size() > 1);
    } else {
        QCOMPARE(fit.shown, text);
    }
}

void FittedTextTest::stakeBoxShowsTheWholeNumber_data() {
    QTest::addColumn<qlonglong>("stake");
    // True allows eliding but does not demand it, as the outcome depends on the measured font and
    // room.
    QTest::addColumn<bool>("mayElide");  // false: shrinking alone must make it fit

    QTest::newRow("7") << 7LL << false;
    QTest::newRow("1024, once read .024") << 1024LL << false;
    QTest::newRow("32768") << 32768LL << true;
    QTest::newRow("67108864, once read 8864") << 67108864LL << true;
    QTest::newRow("1073741824") << 1073741824LL << true;
    QTest::newRow("lowest 32-bit") << qlonglong{INT32_LOWEST} << true;
    QTest::newRow("lowest 64-bit, 20 characters") << qlonglong{INT64_LOWEST} << true;
    QTest::newRow("highest 64-bit") << qlonglong{INT64_HIGHEST} << true;
}

void FittedTextTest::stakeBoxShowsTheWholeNumber() {
    QFETCH(qlonglong, stake);
    QFETCH(bool, mayElide);

    WindowDriver window;
    // Made without numberText, so the code under test does not supply its own expected value.
    const QString whole = QString::fromStdString(std::to_string(stake));
    // The selectors from XR to XP must be consecutive, and each one is also the number in its
    // box's name.
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        const QString name = QStringLiteral("Edit%1").arg(selector);
        auto* box = window.control<FittedLineEdit>(name);
        const QRect place = box->geometry();
        // The stake is set first, as MISECHS then writes it into the selector's box.
        window.form().SETPUNTA(stake);
        window.form().MISECHS(selector);

        QCOMPARE(window.stakeText(selector), whole);  // the value itself is never cut
        QCOMPARE(box->geometry(), place);
        const int room = lineEditRoom(*box);
        QVERIFY2(room > 0, qPrintable(name));
        QVERIFY2(box->font().pixelSize() >= MINIMUM_NUMBER_PIXELS, qPrintable(name));
        // The measured width, not the row, decides which state is expected: a number that fits in
        // the box's chosen font must be shown whole, with no tooltip.
        if (widthOf(box->font(), whole) <= room) {
            QVERIFY2(!box->isElided(), qPrintable(name));
            QCOMPARE(box->shownText(), whole);
            QVERIFY(box->toolTip().isEmpty());
            continue;
        }
        // Too wide even at the smallest readable size: cut visibly, the whole value at hand.
        QVERIFY2(mayElide, qPrintable(name + " elided " + whole));
        // Eliding is the last resort, so a cut at a larger size fails here.
        QCOMPARE(box->font().pixelSize(), MINIMUM_NUMBER_PIXELS);
        QVERIFY2(box->isElided(), qPrintable(name));
        QVERIFY(box->shownText().endsWith(QChar(0x2026)));
        QVERIFY(whole.startsWith(box->shownText().chopped(1)));
        QVERIFY2(widthOf(box->font(), box->shownText()) <= room, qPrintable(box->shownText()));
        QCOMPARE(box->toolTip(), whole);
    }
}

// Puts a value too long for the box into it, clears the stakes, and checks that font, elision,
// tooltip and painting all return from the cut state.
void FittedTextTest::stakeBoxGoesBackToItsNaturalFont() {
    WindowDriver window;
    auto* box = window.control<FittedLineEdit>("Edit8");
    const QFont natural = box->font();
    window.form().SETPUNTA(INT64_LOWEST);
    window.form().MISECHS(veltrix::XN);
    // Without a cut here, the checks after clearing would prove nothing.
    QVERIFY(box->isElided());
    const QImage elided = box->grab().toImage();

    window.form().CLTEXTSE();
    QVERIFY(window.stakeIsIdle(veltrix::XN));
    // Compares the whole font, so a face left narrow fails as well as a size left small.
    QCOMPARE(box->font(), natural);
    QVERIFY(!box->isElided());
    QVERIFY(box->toolTip().isEmpty());
    QVERIFY(box->grab().toImage() != elided);  // the cut value is no longer painted
}

QTEST_MAIN(FittedTextTest)
#include "fitted_text_test.moc"
