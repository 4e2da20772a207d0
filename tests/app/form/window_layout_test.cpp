// The window as it opens: controls, places, colours, start values, menu, glyphs, fonts, and
// how the table scales when the window is resized.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <utility>
#include <vector>

#include "carnet/carnet_model.h"
#include "look/palette.h"
#include "table/key_glyphs.h"
#include "window_driver.h"

using veltrix::window::test::WindowDriver;

class WindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    void startState();
    void startsWithEmptyListsAndCarnetHeadings();
    void everyControlInsideTheClientArea();
    void controlsMeantApartDoNotOverlap();
    void anchorsAtTheDesignedPlaces();
    void keys_data();
    void keys();
    void colours_data();
    void colours();
    void fonts_data();
    void fonts();
    void menu_data();
    void menu();
    void mnemonicsAreUnique();
    void resizeScalesTheWholeTable();
    void resizeKeepsTheTableInProportion();
    void smallWindowCutsNothing();
};

void WindowLayoutTest::startState() {
    WindowDriver window;
    TForm1& form = window.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("VELTRIX"));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.centralWidget()->size(), QSize(TForm1::CLIENT_WIDTH, TForm1::CLIENT_HEIGHT));

    auto* tabs = window.control<QTabWidget>("PageControl1");
    QCOMPARE(tabs->count(), 7);
    QCOMPARE(tabs->tabText(0).remove(QLatin1Char('&')), QStringLiteral("Table"));
    QCOMPARE(tabs->tabText(1).remove(QLatin1Char('&')), QStringLiteral("CARNET"));
    QCOMPARE(tabs->tabText(2).remove(QLatin1Char('&')), QStringLiteral("options"));
    QCOMPARE(tabs->currentWidget(), window.control<QWidget>("TabSheet1"));
    QCOMPARE(tabs->widget(1), window.control<QWidget>("TabSheet2"));
    QCOMPARE(tabs->widget(2), window.control<QWidget>("TabSheet3"));
    QCOMPARE(tabs->tabText(3).remove(QLatin1Char('&')), QStringLiteral("CHART"));
    QCOMPARE(tabs->widget(3), window.control<QWidget>("TabSheet4"));
    QCOMPARE(tabs->tabText(4).remove(QLatin1Char('&')), QStringLiteral("RISK"));
    QCOMPARE(tabs->widget(4), window.control<QWidget>("TabSheet5"));
    QCOMPARE(tabs->tabText(5).remove(QLatin1Char('&')), QStringLiteral("STATS"));
    QCOMPARE(tabs->widget(5), window.control<QWidget>("TabSheet6"));
    QCOMPARE(tabs->tabText(6).remove(QLatin1Char('&')), QStringLiteral("HISTORY"));
    QCOMPARE(tabs->widget(6), window.control<QWidget>("TabSheet7"));

    QVERIFY(window.control<QAction>("MenuItem8")->isChecked());
    QVERIFY(!window.control<QAction>("MenuItem7")->isChecked());
    QCOMPARE(form.table().engine().progression(), veltrix::Progression::MARTINGALA);

    auto* trackBar = window.control<QSlider>("TITrackBar1");
    QCOMPARE(trackBar->value(), 1);
    QCOMPARE(trackBar->minimum(), 1);
    QCOMPARE(trackBar->maximum(), 13);
    QCOMPARE(trackBar->tickPosition(), QSlider::TicksBothSides);

    QVERIFY(window.control<QCheckBox>("CheckBox1")->isChecked());
    QVERIFY(!window.control<QCheckBox>("CheckBox2")->isChecked());
    QVERIFY(!window.control<QCheckBox>("CheckBox3")->isChecked());
    for (const char* name : {"SpinEdit1", "SpinEdit2", "SpinEdit3"}) {
        auto* spin = window.control<QSpinBox>(name);
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 100);
        QCOMPARE(spin->value(), name == QLatin1String("SpinEdit1") ? 1 : 0);
    }
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        QVERIFY2(window.stakeIsIdle(selector), qPrintable(QStringLiteral("Edit%1").arg(selector)));
    }

    QVERIFY(window.control<QPlainTextEdit>("Memo2")->isHidden());
    QVERIFY(window.control<QPushButton>("Button1")->isHidden());
    QCOMPARE(window.control<QPushButton>("Button2")->text(), QStringLiteral("RND"));
    QCOMPARE(window.control<QGroupBox>("CheckGroup1")->title(), QStringLiteral("chances"));
}

void WindowLayoutTest::startsWithEmptyListsAndCarnetHeadings() {
    WindowDriver window;
    for (const char* memo : {"Memo1", "Memo3", "Memo4", "Memo5"})
        QCOMPARE(window.lines(memo), QStringList{});

    const QStringList headings{"",     "perm", "sort", "Mrn", "MT", "MS", "MG",
                               "",     "sort", "Mpm",  "MT",  "MS", "MG", "",
                               "sort", "Meo",  "MT",   "MS",  "MG"};
    for (int column = 0; column < veltrix::window::CarnetModel::GRID_COLUMNS; ++column) {
        QCOMPARE(window.carnetCell(column, 0),
                 column < headings.size() ? headings[column] : QString());
        QCOMPARE(window.carnetCell(column, 1), QString());
    }
    QCOMPARE(window.form().carnet().rowsWritten(), 0);
    QCOMPARE(window.form().table().engine().carnetRows(), 0);
}

namespace {

// A named control a player may see, with its place on its page.
struct Placed {
    QWidget* control;
    QRect onPage;
};

// The named controls shown on `page`, not counting Qt's own parts of them.
std::vector<Placed> shownControls(QWidget* page) {
    std::vector<Placed> shown;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (control->isHidden() || control->objectName().isEmpty() ||
            control->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        shown.push_back({control, {control->mapTo(page, QPoint(0, 0)), control->size()}});
    }
    return shown;
}

// A plain frame is a ground that other controls lie on: the felt, the band, the colour fields.
bool isGround(const QWidget* control) {
    return control->metaObject() == &QFrame::staticMetaObject;
}

bool isInside(const QWidget* control, const QWidget* container) {
    for (const QWidget* up = control->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (up == container) return true;
    }
    return false;
}

// Pairs whose edges the designed form lays over each other by a few pixels, and the check
// boxes, which the designed group is 2 px too low to hold at 25 px each.
const std::pair<const char*, const char*> EDGE_TO_EDGE[] = {
    {"Memo1", "SpinEdit1"}, {"SpinEdit1", "Button2"},   {"TITrackBar1", "TypedNumber"},
    {"Label1", "Edit11"},   {"Label2", "Edit10"},       {"Label3", "Edit9"},
    {"Label4", "Edit12"},   {"CheckBox1", "CheckBox2"}, {"CheckBox2", "CheckBox3"},
};
constexpr int EDGE_OVERLAP_MAX = 3;

bool edgeToEdge(const QWidget* a, const QWidget* b) {
    for (const auto& [first, second] : EDGE_TO_EDGE) {
        if ((a->objectName() == QLatin1String(first) && b->objectName() == QLatin1String(second)) ||
            (a->objectName() == QLatin1String(second) && b->objectName() == QLatin1String(first)))
            return true;
    }
    return false;
}

}  // namespace

// At its designed size, the window shows every control of the table and the options whole,
// inside its page, and every page inside the client area; no caption is clipped. The felt
// alone starts left of its page, as on the designed form, and the page cuts it there.
void WindowLayoutTest::everyControlInsideTheClientArea() {
    WindowDriver window;
    QWidget* clientArea = window.form().centralWidget();
    auto* tabs = window.control<QTabWidget>("PageControl1");
    for (int tab : {0, 2, 4}) {
        tabs->setCurrentIndex(tab);
        QWidget* page = tabs->currentWidget();
        QVERIFY(clientArea->rect().contains(
            QRect(page->mapTo(clientArea, QPoint(0, 0)), page->size())));
        const std::vector<Placed> shown = shownControls(page);
        QVERIFY(shown.size() > 10);
        for (const Placed& placed : shown) {
            const QString name = placed.control->objectName();
            QRect checked = placed.onPage;
            if (name == QLatin1String("Panel1")) checked.setLeft(0);
            QVERIFY2(page->rect().contains(checked), qPrintable(name));
            if (auto* label = qobject_cast<QLabel*>(placed.control))
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
        }
    }
}

// No control lies over another, but on the grounds made for it: the keys, lists, boxes and
// captions stand apart, so each is read and clicked whole. Where the designed form lays two
// edges over each other, they share a strip of a few pixels, never more.
void WindowLayoutTest::controlsMeantApartDoNotOverlap() {
    WindowDriver window;
    auto* tabs = window.control<QTabWidget>("PageControl1");
    for (int tab : {0, 2, 4}) {
        tabs->setCurrentIndex(tab);
        const std::vector<Placed> shown = shownControls(tabs->currentWidget());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Placed& a = shown[i];
                const Placed& b = shown[j];
                if (isGround(a.control) || isGround(b.control) || isInside(a.control, b.control) ||
                    isInside(b.control, a.control)) {
                    continue;
                }
                const QRect shared = a.onPage.intersected(b.onPage);
                const QString pair = a.control->objectName() + " and " + b.control->objectName();
                if (edgeToEdge(a.control, b.control)) {
                    QVERIFY2(std::min(shared.width(), shared.height()) <= EDGE_OVERLAP_MAX,
                             qPrintable(pair));
                } else {
                    QVERIFY2(shared.isEmpty(), qPrintable(pair));
                }
            }
        }
    }
}

// At scale 1 the page stands on the designed form's coordinates: the felt, which takes the
// room a larger window leaves, the line under it, which moves down with the room, and the
// corners of the options page.
void WindowLayoutTest::anchorsAtTheDesignedPlaces() {
    WindowDriver window;
    QCOMPARE(window.control<QWidget>("Panel1")->geometry(), QRect(-4, 0, 425, 194));
    QCOMPARE(window.control<QWidget>("AdvisedBets")->geometry(), QRect(0, 194, 421, 32));
    QCOMPARE(window.control<QWidget>("CheckGroup1")->geometry(), QRect(4, 8, 112, 105));
    QCOMPARE(window.control<QWidget>("Memo5")->geometry(), QRect(364, 8, 56, 152));
    QCOMPARE(window.control<QWidget>("SpinEdit2")->geometry(), QRect(84, 152, 50, 26));
}

void WindowLayoutTest::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QSize>("glyph");

    const QSize square(19, 19);
    QTest::newRow("1: bottom row, first column")
        << 1 << QRect(96, 56, 23, 22) << veltrix::window::palette::KEY_RED << square;
    QTest::newRow("2: middle row")
        << 2 << QRect(96, 32, 23, 22) << veltrix::window::palette::KEY_BLACK << square;
    QTest::newRow("3: top row") << 3 << QRect(96, 8, 23, 22) << veltrix::window::palette::KEY_RED
                                << square;
    QTest::newRow("4: second column")
        << 4 << QRect(120, 56, 23, 22) << veltrix::window::palette::KEY_BLACK << square;
    QTest::newRow("19: the taller glyph")
        << 19 << QRect(240, 56, 23, 22) << veltrix::window::palette::KEY_RED << QSize(19, 20);
    QTest::newRow("35: last column")
        << 35 << QRect(360, 32, 23, 22) << veltrix::window::palette::KEY_BLACK << square;
    QTest::newRow("36: top right")
        << 36 << QRect(360, 8, 23, 22) << veltrix::window::palette::KEY_RED << square;
    QTest::newRow("37: the zero") << 37 << QRect(72, 32, 23, 22)
                                  << veltrix::window::palette::KEY_GREEN << square;
}

void WindowLayoutTest::keys() {
    QFETCH(int, key);
    QFETCH(QRect, place);
    QFETCH(QColor, fill);
    QFETCH(QSize, glyph);

    WindowDriver window;
    auto* button = window.control<QToolButton>(QStringLiteral("SpeedButton%1").arg(key));
    QCOMPARE(button->parentWidget()->objectName(), QStringLiteral("Panel1"));
    QCOMPARE(button->geometry(), place);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(button->iconSize(), glyph);

    const QImage image = button->icon().pixmap(glyph).toImage();
    QCOMPARE(image.size(), glyph);
    QCOMPARE(image.pixelColor(0, 0), fill);
    QCOMPARE(image.pixelColor(glyph.width() - 1, glyph.height() - 1), fill);
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QCOMPARE(image.pixelColor(x, y).alpha(), 255);  // fully opaque
            if (image.pixelColor(x, y) == veltrix::window::palette::KEY_DIGITS) ++yellow;
        }
    }
    QVERIFY2(yellow > 10, "the number is drawn in yellow");
}

void WindowLayoutTest::colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("felt") << "Panel1" << int(QPalette::Window) << QColor(0x00, 0x80, 0x80);
    QTest::newRow("band") << "Panel2" << int(QPalette::Window) << QColor(0x00, 0x80, 0x00);
    QTest::newRow("red field") << "Panel4" << int(QPalette::Window) << QColor(0xFF, 0x00, 0x00);
    QTest::newRow("black field") << "Panel5" << int(QPalette::Window) << QColor(0x00, 0x00, 0x00);
    QTest::newRow("spin list") << "Memo1" << int(QPalette::Base) << QColor(0xFF, 0xFF, 0x00);
    QTest::newRow("spin list text") << "Memo1" << int(QPalette::Text) << QColor(0x00, 0x00, 0x00);
    QTest::newRow("random spins") << "SpinEdit1" << int(QPalette::Base) << QColor(0x00, 0xFF, 0x00);
}

void WindowLayoutTest::colours() {
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QColor, colour);

    WindowDriver window;
    auto* control = window.control<QWidget>(name);
    QCOMPARE(control->palette().color(static_cast<QPalette::ColorRole>(role)), colour);
    // What the player sees: a pixel well inside the control, away from any text.
    if (role == QPalette::Window) {
        const QImage shown = control->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.width() - 4, shown.height() - 4), colour);
    }
}

void WindowLayoutTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("designedFamily");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    QTest::newRow("window") << "Button2"
                            << "Trebuchet MS" << 13 << false;
    QTest::newRow("track bar caption") << "Label7"
                                       << "Trebuchet MS" << 11 << false;
    QTest::newRow("spin list") << "Memo1"
                               << "Microsoft YaHei" << 13 << false;
    QTest::newRow("history list") << "Memo3"
                                  << "Segoe UI" << 11 << true;
    QTest::newRow("carnet") << "StringGrid1"
                            << "Cambria Math" << 13 << true;
}

void WindowLayoutTest::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, designedFamily);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    WindowDriver window;
    const QFont font = window.control<QWidget>(name)->font();
    QCOMPARE(font.families().value(0), designedFamily);
    QVERIFY2(font.families().size() > 1, "a substitute follows the designed face");
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
}

void WindowLayoutTest::menu_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("icon");  // empty: no icon

    // Captions carry their mnemonic: Alt+O opens OPTIONS, then R is RESET.
    QTest::newRow("OPTIONS") << "MenuItem1"
                             << "MainMenu1" << 0 << "&OPTIONS" << QSize(21, 21);
    QTest::newRow("WEB SITE") << "MenuItem3"
                              << "MenuItem1" << 0 << "&WEB SITE" << QSize(26, 26);
    QTest::newRow("RESET") << "MenuItem4"
                           << "MenuItem1" << 1 << "&RESET" << QSize(29, 29);
    // 2: a separator, then the session's commands without icons.
    QTest::newRow("Speak the advice, a switch after Preferences")
        << "MenuItemSpeak"
        << "MenuItem1" << 12 << "Spea&k the advice" << QSize();
    QTest::newRow("EXIT, below the session's commands")
        << "MenuItem5"
        << "MenuItem1" << 14 << "E&XIT" << QSize(26, 26);
    QTest::newRow("PROGRESSIONI") << "MenuItem6"
                                  << "MainMenu1" << 1 << "&PROGRESSIONI" << QSize(20, 20);
    QTest::newRow("IMBATTIBILE") << "MenuItem7"
                                 << "MenuItem6" << 0 << "&IMBATTIBILE" << QSize();
    QTest::newRow("MARTINGALA") << "MenuItem8"
                                << "MenuItem6" << 1 << "&MARTINGALA" << QSize();
}

namespace {

// The letter after a lone '&', upper-cased; none when the text has no mnemonic.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// Every text given a letter, and the first two sharing one.
QString clash(const QStringList& texts) {
    QHash<QChar, QString> seen;
    for (const QString& text : texts) {
        const QChar letter = mnemonicOf(text);
        if (letter.isNull()) continue;
        if (seen.contains(letter)) return seen[letter] + QStringLiteral(" and ") + text;
        seen.insert(letter, text);
    }
    return {};
}

}  // namespace

// Alt and a letter reach one thing: the tabs and the menu bar share the window's letters, and
// each menu's entries share theirs.
void WindowLayoutTest::mnemonicsAreUnique() {
    WindowDriver window;
    QStringList windowLetters;
    auto* tabs = window.control<QTabWidget>("PageControl1");
    for (int i = 0; i < tabs->count(); ++i) windowLetters << tabs->tabText(i);
    const auto* bar = window.control<QMenuBar>("MainMenu1");
    for (const QAction* entry : bar->actions()) {
        windowLetters << entry->text();
        if (entry->menu() == nullptr) continue;
        QStringList menuLetters;
        for (const QAction* item : entry->menu()->actions()) menuLetters << item->text();
        QVERIFY2(clash(menuLetters).isEmpty(), qPrintable(clash(menuLetters)));
        QVERIFY(menuLetters.size() > 1);
    }
    QCOMPARE(windowLetters.size(), tabs->count() + 2);
    QVERIFY2(clash(windowLetters).isEmpty(), qPrintable(clash(windowLetters)));
    QCOMPARE(mnemonicOf(QStringLiteral("HISTOR&Y")), QLatin1Char('Y'));
}

void WindowLayoutTest::menu() {
    QFETCH(QString, name);
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, caption);
    QFETCH(QSize, icon);

    WindowDriver window;
    // A sub-menu is named by its menu; its entry in the bar is the menu's action.
    auto* subMenu = window.form().findChild<QMenu*>(name);
    QAction* action = subMenu != nullptr ? subMenu->menuAction() : window.control<QAction>(name);
    QCOMPARE(window.control<QWidget>(menu)->actions().value(position), action);
    QCOMPARE(action->text(), caption);
    if (icon.isEmpty()) {
        QVERIFY(action->icon().isNull());
        QVERIFY(action->isCheckable());
    } else {
        QCOMPARE(action->icon().availableSizes(), QList<QSize>{icon});
    }
}

namespace {

// What the tab widget takes around a page: the window's growth less this is the page's.
QSize aroundPage(WindowDriver& window) {
    auto* tabs = window.control<QTabWidget>("PageControl1");
    return tabs->size() - tabs->currentWidget()->size();
}

QSize designedPage(WindowDriver& window) {
    return QSize(TForm1::CLIENT_WIDTH, TForm1::CLIENT_HEIGHT) - aroundPage(window);
}

// The page grows to `page`: the window by as much.
void resizePageTo(WindowDriver& window, const QSize& page) {
    auto* tabs = window.control<QTabWidget>("PageControl1");
    const QSize growth = page - tabs->currentWidget()->size();
    window.form().resize(window.form().size() + growth);
    QTRY_COMPARE(tabs->currentWidget()->size(), page);
}

QRect times(const QRect& r, int k) {
    return {r.x() * k, r.y() * k, r.width() * k, r.height() * k};
}

// Controls of the table and the options, each with its designed geometry in its parent.
struct Designed {
    const char* name;
    QRect place;
};
const Designed TABLE_CONTROLS[] = {
    {"SpeedButton1", {96, 56, 23, 22}},  {"SpeedButton36", {360, 8, 23, 22}},
    {"SpeedButton37", {72, 32, 23, 22}}, {"Memo1", {16, 8, 48, 130}},
    {"Panel2", {72, 80, 336, 58}},       {"Panel4", {188, 88, 48, 38}},
    {"Panel5", {236, 88, 48, 38}},       {"Edit7", {196, 96, 33, 26}},
    {"Edit12", {356, 104, 33, 26}},      {"SpinEdit1", {16, 136, 56, 26}},
    {"Button2", {16, 160, 43, 25}},      {"TITrackBar1", {224, 144, 176, 25}},
};
const Designed OPTIONS_CONTROLS[] = {
    {"CheckGroup1", {4, 8, 112, 105}},
    {"SpinEdit2", {84, 152, 50, 26}},
    {"SpinEdit4", {124, 30, 104, 26}},
    {"Memo5", {364, 8, 56, 152}},
};

}  // namespace

// Twice the designed page: every control of the table and the options at twice its place and
// size, its font twice as large, the keys' glyphs too; the carnet still fills its tab.
void WindowLayoutTest::resizeScalesTheWholeTable() {
    WindowDriver window;
    auto* tabs = window.control<QTabWidget>("PageControl1");
    auto* grid = window.control<QWidget>("StringGrid1");
    tabs->setCurrentIndex(1);
    const QSize gridBefore = grid->size();
    tabs->setCurrentIndex(0);
    const QSize page = designedPage(window);

    resizePageTo(window, page * 2);
    for (const Designed& control : TABLE_CONTROLS)
        QCOMPARE(window.control<QWidget>(control.name)->geometry(), times(control.place, 2));
    QCOMPARE(window.control<QWidget>("Panel1")->geometry(), QRect(-8, 0, 850, 388));
    QCOMPARE(window.control<QWidget>("AdvisedBets")->geometry(), QRect(0, 388, 842, 64));
    QCOMPARE(window.control<QWidget>("Label7")->pos(), QPoint(240, 290));
    QCOMPARE(window.control<QWidget>("Label7")->font().pixelSize(), 22);
    QCOMPARE(window.control<QWidget>("Button2")->font().pixelSize(), 26);
    QCOMPARE(window.control<QWidget>("Memo1")->font().pixelSize(), 26);
    QCOMPARE(window.control<QToolButton>("SpeedButton19")->iconSize(), QSize(38, 40));
    const QImage glyph =
        window.control<QToolButton>("SpeedButton1")->icon().pixmap(QSize(38, 38)).toImage();
    QCOMPARE(glyph.size(), QSize(38, 38));  // drawn at the new size, not left small

    tabs->setCurrentIndex(2);
    QTRY_COMPARE(tabs->currentWidget()->size(), page * 2);
    for (const Designed& control : OPTIONS_CONTROLS)
        QCOMPARE(window.control<QWidget>(control.name)->geometry(), times(control.place, 2));
    QCOMPARE(window.control<QWidget>("CheckBox1")->height(), 50);
    QCOMPARE(window.control<QWidget>("Memo3")->font().pixelSize(), 22);

    tabs->setCurrentIndex(1);
    QTRY_COMPARE(grid->size(), gridBefore + page);

    // Back at the designed size, everything is where it was designed.
    tabs->setCurrentIndex(0);
    resizePageTo(window, page);
    for (const Designed& control : TABLE_CONTROLS)
        QCOMPARE(window.control<QWidget>(control.name)->geometry(), control.place);
    QCOMPARE(window.control<QWidget>("Button2")->font().pixelSize(), 13);
}

// A window of another shape: the table keeps its proportions, centred on a felt that fills the
// room, with the line of advised bets at the bottom.
void WindowLayoutTest::resizeKeepsTheTableInProportion() {
    WindowDriver window;
    const QSize page = designedPage(window);
    const QSize shape(page.width() * 2, page.height() * 3);  // twice as wide, three times as high
    resizePageTo(window, shape);
    const int room = shape.height() - 2 * page.height();
    for (const Designed& control : TABLE_CONTROLS) {
        QRect expected = times(control.place, 2);
        auto* widget = window.control<QWidget>(control.name);
        // On the felt, which takes the room itself, or on the page beside it.
        if (widget->parentWidget()->objectName() == QLatin1String("TabSheet1"))
            expected.translate(0, room / 2);
        else if (widget->parentWidget()->objectName() == QLatin1String("Panel1"))
            expected.translate(0, room / 2);
        QCOMPARE(widget->geometry(), expected);
    }
    QCOMPARE(window.control<QWidget>("Panel1")->geometry(), QRect(-8, 0, 850, 388 + room));
    QCOMPARE(window.control<QWidget>("AdvisedBets")->geometry(), QRect(0, 388 + room, 842, 64));
}

// A window made small stops at the smallest scale, and nothing on the table or the options is
// cut: every control lies inside its page.
void WindowLayoutTest::smallWindowCutsNothing() {
    WindowDriver window;
    TForm1& form = window.form();
    const QSize page = designedPage(window);
    const QSize least(qCeil(page.width() * 0.75), qCeil(page.height() * 0.75));
    auto* tabs = window.control<QTabWidget>("PageControl1");
    QTRY_VERIFY(form.minimumSize().width() >= least.width() + aroundPage(window).width());
    QVERIFY(form.minimumSize().height() >= least.height() + aroundPage(window).height());

    form.resize(300, 180);
    QCOMPARE(form.size(), form.minimumSize());
    for (int tab : {0, 2}) {
        tabs->setCurrentIndex(tab);
        QWidget* sheet = tabs->currentWidget();
        QTRY_VERIFY(sheet->width() >= least.width() && sheet->height() >= least.height());
        for (QWidget* control : sheet->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->objectName().isEmpty() ||
                control->objectName().startsWith(QLatin1String("qt_")) ||
                control->objectName() == QLatin1String("Panel1")) {
                continue;
            }
            const QRect onPage(control->mapTo(sheet, QPoint(0, 0)), control->size());
            QVERIFY2(sheet->rect().contains(onPage), qPrintable(control->objectName()));
        }
    }
    QCOMPARE(window.control<QWidget>("Button2")->font().pixelSize(), 10);  // 13 px at 3/4
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
