// The window description of TForm1: every control with its name, place and size (left, top,
// width, height in its parent), colours, captions, ranges and start values.

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "anchors.h"
#include "balance_chart.h"
#include "carnet_columns.h"
#include "carnet_follow.h"
#include "carnet_model.h"
#include "key_glyphs.h"
#include "menu_icons.h"
#include "menu_style.h"
#include "named_control.h"
#include "number_fit.h"
#include "session_lists.h"
#include "study_histogram.h"
#include "unit1.h"
#include "window_fonts.h"

using namespace veltrix::window;

namespace {

const QColor TEAL{0x00, 0x80, 0x80};
const QColor BAND_GREEN{0x00, 0x80, 0x00};
const QColor FIELD_RED{0xFF, 0x00, 0x00};
// The black field takes the desktop background colour, which has no portable equivalent;
// black is what it shows on the default desktop and what the field stands for.
const QColor FIELD_BLACK{0x00, 0x00, 0x00};
const QColor LIME{0x00, 0xFF, 0x00};
const QColor MEMO_YELLOW{0xFF, 0xFF, 0x00};

constexpr int CARNET_ROW_HEIGHT = 20;
constexpr int CARNET_COLUMN_WIDTH = CarnetColumns::MINIMUM_WIDTH;

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QFrame* panel(QWidget* parent, const char* name, const QRect& place, const QColor& colour) {
    auto* frame = named(new QFrame(parent), name, place);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    setColour(frame, QPalette::Window, colour);
    return frame;
}

// Labels size themselves to their caption, as designed captions were measured in the designed
// font: a substitute font must not clip them.
QLabel* label(QWidget* parent, const char* name, const char* caption, const QRect& place,
              const QFont* font = nullptr) {
    auto* text = named(new QLabel(QString::fromLatin1(caption), parent), name, place);
    if (font != nullptr) text->setFont(*font);
    text->resize(std::max(place.width(), text->sizeHint().width()), place.height());
    return text;
}

QSpinBox* spinEdit(QWidget* parent, const char* name, const QRect& place, int value) {
    auto* spin = named(new QSpinBox(parent), name, place);
    spin->setLocale(QLocale::c());  // digits as everywhere else in the window, whatever the desktop
    spin->setRange(0, veltrix::TableSettings::LIMIT_MAX);
    spin->setValue(value);
    return spin;
}

// A text box the program writes line by line. It keeps no undo history of those lines: that
// would only grow with every spin.
QPlainTextEdit* memo(QWidget* parent, const char* name, const QRect& place) {
    auto* list = named(new QPlainTextEdit(parent), name, place);
    list->setUndoRedoEnabled(false);
    return list;
}

// A read-only list over the session.
SessionListView* sessionList(QWidget* parent, const char* name, const QRect& place,
                             SessionListModel* model) {
    auto* list = named(new SessionListView(parent), name, place);
    model->setParent(list);
    list->setModel(model);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

SessionListView* historyList(QWidget* parent, const char* name, const QRect& place,
                             veltrix::ChancePair pair) {
    SessionListView* list = sessionList(parent, name, place, new HistoryListModel(pair, nullptr));
    list->setFont(historyFont());
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

QMenu* styledMenu(QMenuBar* bar, QStyle* style, const char* name, const QImage& icon,
                  const char* title) {
    QMenu* menu = bar->addMenu(iconOf(icon), QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(name));
    menu->setStyle(style);
    return menu;
}

// Number key n (1..36) in the table's three rows; key 37 is the zero, left of the middle row.
QRect keyPlace(int key) {
    constexpr int KEY_WIDTH = 23, KEY_HEIGHT = 22;
    if (key == TForm1::KEY_COUNT) return {72, 32, KEY_WIDTH, KEY_HEIGHT};
    constexpr int ROW_TOPS[] = {56, 32, 8};  // bottom row 1, 4, ..; middle 2, 5, ..; top 3, 6, ..
    const int column = (key - 1) / 3;
    return {96 + 24 * column, ROW_TOPS[(key - 1) % 3], KEY_WIDTH, KEY_HEIGHT};
}

}  // namespace

void TForm1::createMenu() {
    auto* style = new MenuStyle();
    style->setParent(this);
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setStyle(style);

    optionsMenu = styledMenu(bar, style, "MenuItem1", optionsMenuImage(), "&OPTIONS");
    webSiteAction = optionsMenu->addAction(iconOf(webSiteImage()), QStringLiteral("&WEB SITE"));
    resetAction = optionsMenu->addAction(iconOf(resetImage()), QStringLiteral("&RESET"));
    optionsMenu->addSeparator();
    undoAction = optionsMenu->addAction(tr("&Undo"));
    undoAction->setShortcut(QKeySequence::Undo);
    redoAction = optionsMenu->addAction(tr("Re&do"));
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    optionsMenu->addSeparator();
    openAction = optionsMenu->addAction(tr("&Open spins..."));
    openAction->setShortcut(QKeySequence::Open);
    saveAction = optionsMenu->addAction(tr("&Save spins..."));
    saveAction->setShortcut(QKeySequence::Save);
    exportAction = optionsMenu->addAction(tr("&Export carnet..."));
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    optionsMenu->addSeparator();
    exitAction = optionsMenu->addAction(iconOf(exitImage()), QStringLiteral("E&XIT"));

    progressionsMenu =
        styledMenu(bar, style, "MenuItem6", progressionsMenuImage(), "&PROGRESSIONI");
    imbattibileAction = progressionsMenu->addAction(QStringLiteral("&IMBATTIBILE"));
    martingalaAction = progressionsMenu->addAction(QStringLiteral("&MARTINGALA"));
    // Check marks, but set by the handlers: the entries are not a toggle or a group.
    imbattibileAction->setCheckable(true);
    martingalaAction->setCheckable(true);
    connectMenu();

    // F10 opens the menu bar, as on most desktops.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(optionsMenu->menuAction()); });
}

// Each command of the menu: its action, the object name it is found by, and its handler.
void TForm1::connectMenu() {
    struct Command {
        QAction* TForm1::*action;
        const char* name;
        void (TForm1::*handler)();
    };
    static constexpr Command COMMANDS[] = {
        {&TForm1::webSiteAction, "MenuItem3", &TForm1::webSiteClick},
        {&TForm1::resetAction, "MenuItem4", &TForm1::resetClick},
        {&TForm1::exitAction, "MenuItem5", &TForm1::exitClick},
        {&TForm1::imbattibileAction, "MenuItem7", &TForm1::imbattibileClick},
        {&TForm1::martingalaAction, "MenuItem8", &TForm1::martingalaClick},
        {&TForm1::undoAction, "MenuItemUndo", &TForm1::undoClick},
        {&TForm1::redoAction, "MenuItemRedo", &TForm1::redoClick},
        {&TForm1::openAction, "MenuItemOpen", &TForm1::openClick},
        {&TForm1::saveAction, "MenuItemSave", &TForm1::saveClick},
        {&TForm1::exportAction, "MenuItemExport", &TForm1::exportClick},
    };
    for (const Command& command : COMMANDS) {
        QAction* action = this->*command.action;
        action->setObjectName(QString::fromLatin1(command.name));
        connect(action, &QAction::triggered, this, command.handler);
    }
}

void TForm1::createTableTab() {
    felt = panel(tableTab, "Panel1", {-4, 0, 425, 194}, TEAL);
    // The felt takes the focus on a click, so that typed numbers reach the table.
    felt->setFocusPolicy(Qt::ClickFocus);
    spinListModel_ = new SpinListModel(nullptr);
    spinList = sessionList(felt, "Memo1", {16, 8, 48, 130}, spinListModel_);
    spinList->setFont(spinListFont());
    setColour(spinList, QPalette::Base, MEMO_YELLOW);
    setColour(spinList, QPalette::Text, Qt::black);
    spinList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    createKeys();
    outsideBand = panel(felt, "Panel2", {72, 80, 336, 58}, BAND_GREEN);
    label(outsideBand, "Label1", "1/18", {20, 8, 29, 19});
    label(outsideBand, "Label2", "EVEN", {64, 8, 30, 19});
    label(outsideBand, "Label3", "ODD", {240, 8, 26, 19});
    label(outsideBand, "Label4", "19/36", {288, 8, 36, 19});
    createFeltControls();
    createStakeBoxes();
    createTestControls();
    createAdvisedBets();

    // The whole table grows and shrinks with the window, in proportion.
    auto* scale = new PageScale(tableTab, tabs, {CLIENT_WIDTH, CLIENT_HEIGHT});
    scale->anchor(felt, PageScale::Anchor::FILL);
    scale->anchor(advisedBets, PageScale::Anchor::BOTTOM);
}

// Under the keys: RND and how many spins it draws, the track bar, and the number being typed.
void TForm1::createFeltControls() {
    rndCountBox = spinEdit(felt, "SpinEdit1", {16, 136, 56, 26}, 1);
    setColour(rndCountBox, QPalette::Base, LIME);
    rndButton = named(new QPushButton(QStringLiteral("RND"), felt), "Button2", {16, 160, 43, 25});
    rndButton->setCursor(Qt::PointingHandCursor);
    connect(rndButton, &QPushButton::clicked, this, &TForm1::rndClick);

    const QFont captionFont = trackBarCaptionFont();
    label(felt, "Label7", "Rid. Progressione", {120, 145, 88, 17}, &captionFont);
    ridTrackBar = named(new QSlider(Qt::Horizontal, felt), "TITrackBar1", {224, 144, 176, 25});
    ridTrackBar->setRange(veltrix::Engine::RID_MIN, veltrix::Engine::RID_MAX);
    ridTrackBar->setValue(veltrix::Engine::START_RID);
    ridTrackBar->setTickPosition(QSlider::TicksBothSides);
    ridTrackBar->setTickInterval(1);
    ridTrackBar->setPageStep(1);
    ridTrackBar->setCursor(Qt::PointingHandCursor);
    ridValue = label(felt, "RidValue", "1", {404, 147, 18, 17}, &captionFont);
    // Wide enough for veltrix-replay's own words on a refused number.
    typedNumber = label(felt, "TypedNumber", "", {64, 168, 344, 18}, &captionFont);
    typedNumber->setToolTip(tr("Type a number and press Enter to enter it as a spin"));
}

void TForm1::createStakeBoxes() {
    // The coloured fields and the stake boxes lie on the tab itself, above the felt.
    redField = panel(tableTab, "Panel4", {188, 88, 48, 38}, FIELD_RED);
    blackField = panel(tableTab, "Panel5", {236, 88, 48, 38}, FIELD_BLACK);
    const std::array<QRect, veltrix::StakeBoxes::COUNT> stakePlaces{{
        {196, 96, 33, 26},   // Edit7: red
        {244, 96, 33, 26},   // Edit8: black
        {308, 104, 33, 26},  // Edit9: odd
        {132, 104, 33, 26},  // Edit10: even
        {84, 104, 33, 26},   // Edit11: 1/18
        {356, 104, 33, 26},  // Edit12: 19/36
    }};
    for (std::size_t i = 0; i < stakeBoxes_.size(); ++i) {
        const QByteArray name = "Edit" + QByteArray::number(veltrix::XR + static_cast<int>(i));
        stakeBoxes_[i] =
            named(new FittedLineEdit(windowFont(), tableTab), name.constData(), stakePlaces[i]);
        stakeBoxes_[i]->setFocusPolicy(Qt::ClickFocus);  // shown, not filled in: Tab skips them
    }
}

// A line of the latest spin's column and dozen, by a button and into a list that are never
// shown; the tests reach them by name.
void TForm1::createTestControls() {
    testLines = memo(tableTab, "Memo2", {4, 264, 150, 90});
    testLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    testLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    testLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    testLines->setPlainText(QString());  // one empty line
    testButton =
        named(new QPushButton(QStringLiteral("Button1"), tableTab), "Button1", {164, 329, 48, 25});
    connect(testButton, &QPushButton::clicked, this, &TForm1::testClick);
}

void TForm1::createAdvisedBets() {
    // Under the felt, the bets the boxes advise and the session's net result, in full: the
    // boxes are too small for a long stake. White on the felt's teal reads at 4.8:1.
    advisedBets =
        named(new FittedLabel(advisedBetsFont(), tableTab), "AdvisedBets", {0, 194, 421, 32});
    advisedBets->setAutoFillBackground(true);
    setColour(advisedBets, QPalette::Window, TEAL);
    setColour(advisedBets, QPalette::WindowText, Qt::white);
    advisedBets->setContentsMargins(12, 0, 8, 0);
    advisedBets->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TForm1::createKeys() {
    for (int key = 1; key <= KEY_COUNT; ++key) {
        const std::int32_t number = key == KEY_COUNT ? 0 : key;
        const QImage glyph = keyGlyph(number, wheelColourOf(number, table_->engine().wheel()));
        const QByteArray name = "SpeedButton" + QByteArray::number(key);
        auto* button = named(new QToolButton(felt), name.constData(), keyPlace(key));
        button->setIcon(QIcon(QPixmap::fromImage(glyph)));
        button->setIconSize(glyph.size());
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, number] { enterSpin(number); });
        numberKeys[static_cast<std::size_t>(key - 1)] = button;
    }
}

void TForm1::createCarnetTab() {
    carnetGrid = new QTableView(carnetTab);
    carnetGrid->setObjectName(QStringLiteral("StringGrid1"));
    carnet_ = new CarnetModel(carnetGrid);
    carnetGrid->setModel(carnet_);
    carnetGrid->setFont(carnetFont());
    carnetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    carnetGrid->setWordWrap(false);
    carnetGrid->setTextElideMode(Qt::ElideNone);
    carnetGrid->setCornerButtonEnabled(false);
    setColour(carnetGrid, QPalette::Base, CARNET_CELL_COLOUR);
    for (QHeaderView* header : {carnetGrid->horizontalHeader(), carnetGrid->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setFont(carnetFont());
    }
    carnetGrid->horizontalHeader()->setDefaultSectionSize(CARNET_COLUMN_WIDTH);
    carnetGrid->horizontalHeader()->setFixedHeight(CARNET_ROW_HEIGHT);
    carnetGrid->verticalHeader()->setDefaultSectionSize(CARNET_ROW_HEIGHT);
    carnetGrid->verticalHeader()->setFixedWidth(CARNET_COLUMN_WIDTH);
    carnetGrid->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black;"
                       " border: none; border-right: 1px solid #6F9A7E;"
                       " border-bottom: 1px solid #6F9A7E; padding-left: 2px; }"
                       " QTableCornerButton::section { background-color: %1; border: none;"
                       " border-right: 1px solid #6F9A7E; border-bottom: 1px solid #6F9A7E; }")
            .arg(CARNET_FIXED_COLOUR.name()));
    // The grid fills its tab and follows the window, its scroll bars always in view.
    auto* fill = new QVBoxLayout(carnetTab);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(carnetGrid);
    carnetColumns_ = std::make_unique<CarnetColumns>(*carnetGrid);
    new CarnetFollow(*carnetGrid, *carnet_);  // owned by the grid
}

void TForm1::createOptionsTab() {
    chanceGroup = named(new QGroupBox(QStringLiteral("chances"), optionsTab), "CheckGroup1",
                        {4, 8, 112, 105});
    redBlackSwitch = new QCheckBox(QStringLiteral("noir/rouge"), chanceGroup);
    passeManqueSwitch = new QCheckBox(QStringLiteral("1/18 19/36"), chanceGroup);
    evenOddSwitch = new QCheckBox(QStringLiteral("even/odd"), chanceGroup);
    redBlackSwitch->setObjectName(QStringLiteral("CheckBox1"));
    passeManqueSwitch->setObjectName(QStringLiteral("CheckBox2"));
    evenOddSwitch->setObjectName(QStringLiteral("CheckBox3"));
    redBlackSwitch->setChecked(true);
    // One box per line, 25 pixels each, 6 pixels from the group's inner edges.
    auto* lines = new QVBoxLayout(chanceGroup);
    lines->setContentsMargins(6, 6, 6, 6);
    lines->setSpacing(0);
    for (QCheckBox* box : {redBlackSwitch, passeManqueSwitch, evenOddSwitch}) {
        box->setFixedHeight(25);
        lines->addWidget(box);
    }
    lines->addStretch();

    label(optionsTab, "Label6", "STOP WIN", {4, 127, 60, 19});
    stopWinBox = spinEdit(optionsTab, "SpinEdit3", {84, 120, 50, 26}, 0);
    label(optionsTab, "Label5", "STOP LOSE", {4, 159, 66, 19});
    stopLoseBox = spinEdit(optionsTab, "SpinEdit2", {84, 152, 50, 26}, 0);
    // The table maximum: the largest stake advised, up to the 2^30 a ladder can reach.
    label(optionsTab, "Label8", "TABLE MAX", {124, 8, 104, 19});
    tableMaxBox = spinEdit(optionsTab, "SpinEdit4", {124, 30, 104, 26}, 0);
    tableMaxBox->setRange(static_cast<int>(veltrix::TABLE_MAX_MIN),
                          static_cast<int>(veltrix::TABLE_MAX_LIMIT));
    tableMaxBox->setValue(static_cast<int>(veltrix::TABLE_MAX_LIMIT));
    tableMaxBox->setToolTip(
        tr("The largest stake the table takes, in units: no stake advised "
           "goes above it, from the next stake on."));

    alertOnceBox =
        named(new QCheckBox(tr("alert once"), optionsTab), "CheckBoxAlertOnce", {140, 124, 94, 25});
    alertOnceBox->setToolTip(
        tr("A stop limit alerts when a pair reaches it, and again only after the pair has left "
           "it"));

    redBlackHistory = historyList(optionsTab, "Memo3", {236, 8, 56, 152}, veltrix::RED_BLACK);
    passeManqueHistory = historyList(optionsTab, "Memo4", {300, 8, 56, 152}, veltrix::PASSE_MANQUE);
    evenOddHistory = historyList(optionsTab, "Memo5", {364, 8, 56, 152}, veltrix::EVEN_ODD);
    historyLists_ = {static_cast<HistoryListModel*>(redBlackHistory->model()),
                     static_cast<HistoryListModel*>(passeManqueHistory->model()),
                     static_cast<HistoryListModel*>(evenOddHistory->model())};
    new PageScale(optionsTab, tabs, {CLIENT_WIDTH, CLIENT_HEIGHT});
}

void TForm1::createChartTab() {
    chart_ = new BalanceChart(chartTab);
    chart_->setObjectName(QStringLiteral("BalanceChart"));
    auto* fill = new QVBoxLayout(chartTab);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(chart_);
}

// Tab goes through the table's controls, the options, then the RISK tab's, in the order they
// are read.
void TForm1::setTabOrders() {
    const std::array<QWidget*, 23> order{
        spinList,          rndCountBox,      rndButton,          ridTrackBar,    redBlackSwitch,
        passeManqueSwitch, evenOddSwitch,    tableMaxBox,        stopWinBox,     stopLoseBox,
        alertOnceBox,      redBlackHistory,  passeManqueHistory, evenOddHistory, riskBankrollBox,
        riskGoalBox,       riskSpinsBox,     riskSessionsBox,    riskSeedBox,    riskFromHereBox,
        riskRunButton,     riskCancelButton, riskHistogram};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}
