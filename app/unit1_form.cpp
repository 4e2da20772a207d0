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
#include "number_fit.h"
#include "session_lists.h"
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

template <typename Control>
Control* named(Control* control, const char* name, const QRect& place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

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

    MenuItem1 = bar->addMenu(iconOf(optionsMenuImage()), QStringLiteral("&OPTIONS"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    MenuItem1->setStyle(style);
    MenuItem3 = MenuItem1->addAction(iconOf(webSiteImage()), QStringLiteral("&WEB SITE"));
    MenuItem4 = MenuItem1->addAction(iconOf(resetImage()), QStringLiteral("&RESET"));
    MenuItem1->addSeparator();
    MenuItemUndo = MenuItem1->addAction(tr("&Undo"));
    MenuItemUndo->setShortcut(QKeySequence::Undo);
    MenuItemRedo = MenuItem1->addAction(tr("Re&do"));
    MenuItemRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    MenuItem1->addSeparator();
    MenuItemOpen = MenuItem1->addAction(tr("&Open spins..."));
    MenuItemOpen->setShortcut(QKeySequence::Open);
    MenuItemSave = MenuItem1->addAction(tr("&Save spins..."));
    MenuItemSave->setShortcut(QKeySequence::Save);
    MenuItemExport = MenuItem1->addAction(tr("&Export carnet..."));
    MenuItemExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    MenuItem1->addSeparator();
    MenuItem5 = MenuItem1->addAction(iconOf(exitImage()), QStringLiteral("E&XIT"));

    MenuItem6 = bar->addMenu(iconOf(progressionsMenuImage()), QStringLiteral("&PROGRESSIONI"));
    MenuItem6->setObjectName(QStringLiteral("MenuItem6"));
    MenuItem6->setStyle(style);
    MenuItem7 = MenuItem6->addAction(QStringLiteral("&IMBATTIBILE"));
    MenuItem8 = MenuItem6->addAction(QStringLiteral("&MARTINGALA"));
    // Check marks, but set by the handlers: the entries are not a toggle or a group.
    MenuItem7->setCheckable(true);
    MenuItem8->setCheckable(true);

    MenuItem3->setObjectName(QStringLiteral("MenuItem3"));
    MenuItem4->setObjectName(QStringLiteral("MenuItem4"));
    MenuItem5->setObjectName(QStringLiteral("MenuItem5"));
    MenuItem7->setObjectName(QStringLiteral("MenuItem7"));
    MenuItem8->setObjectName(QStringLiteral("MenuItem8"));
    connect(MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);
    connect(MenuItem4, &QAction::triggered, this, &TForm1::MenuItem4Click);
    connect(MenuItem5, &QAction::triggered, this, &TForm1::MenuItem5Click);
    connect(MenuItem7, &QAction::triggered, this, &TForm1::MenuItem7Click);
    connect(MenuItem8, &QAction::triggered, this, &TForm1::MenuItem8Click);
    MenuItemUndo->setObjectName(QStringLiteral("MenuItemUndo"));
    MenuItemRedo->setObjectName(QStringLiteral("MenuItemRedo"));
    MenuItemOpen->setObjectName(QStringLiteral("MenuItemOpen"));
    MenuItemSave->setObjectName(QStringLiteral("MenuItemSave"));
    MenuItemExport->setObjectName(QStringLiteral("MenuItemExport"));
    connect(MenuItemUndo, &QAction::triggered, this, &TForm1::undoClick);
    connect(MenuItemRedo, &QAction::triggered, this, &TForm1::redoClick);
    connect(MenuItemOpen, &QAction::triggered, this, &TForm1::openClick);
    connect(MenuItemSave, &QAction::triggered, this, &TForm1::saveClick);
    connect(MenuItemExport, &QAction::triggered, this, &TForm1::exportClick);

    // F10 opens the menu bar, as on most desktops.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(MenuItem1->menuAction()); });
}

void TForm1::createTableTab() {
    Panel1 = panel(TabSheet1, "Panel1", {-4, 0, 425, 194}, TEAL);

    spinList_ = new SpinListModel(nullptr);
    Memo1 = sessionList(Panel1, "Memo1", {16, 8, 48, 130}, spinList_);
    Memo1->setFont(spinListFont());
    setColour(Memo1, QPalette::Base, MEMO_YELLOW);
    setColour(Memo1, QPalette::Text, Qt::black);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The felt takes the focus on a click, so that typed numbers reach the table.
    Panel1->setFocusPolicy(Qt::ClickFocus);

    createKeys();

    Panel2 = panel(Panel1, "Panel2", {72, 80, 336, 58}, BAND_GREEN);
    label(Panel2, "Label1", "1/18", {20, 8, 29, 19});
    label(Panel2, "Label2", "EVEN", {64, 8, 30, 19});
    label(Panel2, "Label3", "ODD", {240, 8, 26, 19});
    label(Panel2, "Label4", "19/36", {288, 8, 36, 19});

    SpinEdit1 = spinEdit(Panel1, "SpinEdit1", {16, 136, 56, 26}, 1);
    setColour(SpinEdit1, QPalette::Base, LIME);
    Button2 = named(new QPushButton(QStringLiteral("RND"), Panel1), "Button2", {16, 160, 43, 25});
    Button2->setCursor(Qt::PointingHandCursor);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    const QFont captionFont = trackBarCaptionFont();
    label(Panel1, "Label7", "Rid. Progressione", {120, 145, 88, 17}, &captionFont);
    TITrackBar1 = named(new QSlider(Qt::Horizontal, Panel1), "TITrackBar1", {224, 144, 176, 25});
    TITrackBar1->setRange(veltrix::Engine::RID_MIN, veltrix::Engine::RID_MAX);
    TITrackBar1->setValue(veltrix::Engine::START_RID);
    TITrackBar1->setTickPosition(QSlider::TicksBothSides);
    TITrackBar1->setTickInterval(1);
    TITrackBar1->setPageStep(1);
    TITrackBar1->setCursor(Qt::PointingHandCursor);
    RidValue = label(Panel1, "RidValue", "1", {404, 147, 18, 17}, &captionFont);
    // Wide enough for veltrix-replay's own words on a refused number.
    TypedNumber = label(Panel1, "TypedNumber", "", {64, 168, 344, 18}, &captionFont);
    TypedNumber->setToolTip(tr("Type a number and press Enter to enter it as a spin"));

    // The coloured fields and the stake boxes lie on the tab itself, above the felt.
    Panel4 = panel(TabSheet1, "Panel4", {188, 88, 48, 38}, FIELD_RED);
    Panel5 = panel(TabSheet1, "Panel5", {236, 88, 48, 38}, FIELD_BLACK);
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
            named(new FittedLineEdit(windowFont(), TabSheet1), name.constData(), stakePlaces[i]);
        stakeBoxes_[i]->setFocusPolicy(Qt::ClickFocus);  // shown, not filled in: Tab skips them
    }

    Memo2 = memo(TabSheet1, "Memo2", {4, 264, 150, 90});
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setPlainText(QString());  // one empty line
    Button1 =
        named(new QPushButton(QStringLiteral("Button1"), TabSheet1), "Button1", {164, 329, 48, 25});
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // Under the felt, the bets the boxes advise and the session's net result, in full: the
    // boxes are too small for a long stake. White on the felt's teal reads at 4.8:1.
    AdvisedBets =
        named(new FittedLabel(advisedBetsFont(), TabSheet1), "AdvisedBets", {0, 194, 421, 32});
    AdvisedBets->setAutoFillBackground(true);
    setColour(AdvisedBets, QPalette::Window, TEAL);
    setColour(AdvisedBets, QPalette::WindowText, Qt::white);
    AdvisedBets->setContentsMargins(12, 0, 8, 0);
    AdvisedBets->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The whole table grows and shrinks with the window, in proportion.
    auto* scale = new PageScale(TabSheet1, PageControl1, {CLIENT_WIDTH, CLIENT_HEIGHT});
    scale->anchor(Panel1, PageScale::Anchor::FILL);
    scale->anchor(AdvisedBets, PageScale::Anchor::BOTTOM);
}

void TForm1::createKeys() {
    for (int key = 1; key <= KEY_COUNT; ++key) {
        const std::int32_t number = key == KEY_COUNT ? 0 : key;
        const QImage glyph = keyGlyph(number, wheelColourOf(number, table_->engine().wheel()));
        const QByteArray name = "SpeedButton" + QByteArray::number(key);
        auto* button = named(new QToolButton(Panel1), name.constData(), keyPlace(key));
        button->setIcon(QIcon(QPixmap::fromImage(glyph)));
        button->setIconSize(glyph.size());
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, number] { enterSpin(number); });
        SpeedButtons[static_cast<std::size_t>(key - 1)] = button;
    }
}

void TForm1::createCarnetTab() {
    StringGrid1 = new QTableView(TabSheet2);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    carnet_ = new CarnetModel(StringGrid1);
    StringGrid1->setModel(carnet_);
    StringGrid1->setFont(carnetFont());
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setWordWrap(false);
    StringGrid1->setTextElideMode(Qt::ElideNone);
    StringGrid1->setCornerButtonEnabled(false);
    setColour(StringGrid1, QPalette::Base, CARNET_CELL_COLOUR);
    for (QHeaderView* header : {StringGrid1->horizontalHeader(), StringGrid1->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setFont(carnetFont());
    }
    StringGrid1->horizontalHeader()->setDefaultSectionSize(CARNET_COLUMN_WIDTH);
    StringGrid1->horizontalHeader()->setFixedHeight(CARNET_ROW_HEIGHT);
    StringGrid1->verticalHeader()->setDefaultSectionSize(CARNET_ROW_HEIGHT);
    StringGrid1->verticalHeader()->setFixedWidth(CARNET_COLUMN_WIDTH);
    StringGrid1->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black;"
                       " border: none; border-right: 1px solid #6F9A7E;"
                       " border-bottom: 1px solid #6F9A7E; padding-left: 2px; }"
                       " QTableCornerButton::section { background-color: %1; border: none;"
                       " border-right: 1px solid #6F9A7E; border-bottom: 1px solid #6F9A7E; }")
            .arg(CARNET_FIXED_COLOUR.name()));
    // The grid fills its tab and follows the window, its scroll bars always in view.
    auto* fill = new QVBoxLayout(TabSheet2);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(StringGrid1);
    carnetColumns_ = std::make_unique<CarnetColumns>(*StringGrid1);
    new CarnetFollow(*StringGrid1, *carnet_);  // owned by the grid
}

void TForm1::createOptionsTab() {
    CheckGroup1 =
        named(new QGroupBox(QStringLiteral("chances"), TabSheet3), "CheckGroup1", {4, 8, 112, 105});
    CheckBox1 = new QCheckBox(QStringLiteral("noir/rouge"), CheckGroup1);
    CheckBox2 = new QCheckBox(QStringLiteral("1/18 19/36"), CheckGroup1);
    CheckBox3 = new QCheckBox(QStringLiteral("even/odd"), CheckGroup1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox1->setChecked(true);
    // One box per line, 25 pixels each, 6 pixels from the group's inner edges.
    auto* lines = new QVBoxLayout(CheckGroup1);
    lines->setContentsMargins(6, 6, 6, 6);
    lines->setSpacing(0);
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
        box->setFixedHeight(25);
        lines->addWidget(box);
    }
    lines->addStretch();

    label(TabSheet3, "Label6", "STOP WIN", {4, 127, 60, 19});
    SpinEdit3 = spinEdit(TabSheet3, "SpinEdit3", {84, 120, 50, 26}, 0);
    label(TabSheet3, "Label5", "STOP LOSE", {4, 159, 66, 19});
    SpinEdit2 = spinEdit(TabSheet3, "SpinEdit2", {84, 152, 50, 26}, 0);
    // The table maximum: the largest stake advised, up to the 2^30 a ladder can reach.
    label(TabSheet3, "Label8", "TABLE MAX", {124, 8, 104, 19});
    SpinEdit4 = spinEdit(TabSheet3, "SpinEdit4", {124, 30, 104, 26}, 0);
    SpinEdit4->setRange(static_cast<int>(veltrix::TABLE_MAX_MIN),
                        static_cast<int>(veltrix::TABLE_MAX_LIMIT));
    SpinEdit4->setValue(static_cast<int>(veltrix::TABLE_MAX_LIMIT));
    SpinEdit4->setToolTip(
        tr("The largest stake the table takes, in units: no stake advised "
           "goes above it, from the next stake on."));

    CheckBoxAlertOnce =
        named(new QCheckBox(tr("alert once"), TabSheet3), "CheckBoxAlertOnce", {140, 124, 94, 25});
    CheckBoxAlertOnce->setToolTip(
        tr("A stop limit alerts when a pair reaches it, and again only after the pair has left "
           "it"));

    Memo3 = historyList(TabSheet3, "Memo3", {236, 8, 56, 152}, veltrix::RED_BLACK);
    Memo4 = historyList(TabSheet3, "Memo4", {300, 8, 56, 152}, veltrix::PASSE_MANQUE);
    Memo5 = historyList(TabSheet3, "Memo5", {364, 8, 56, 152}, veltrix::EVEN_ODD);
    historyLists_ = {static_cast<HistoryListModel*>(Memo3->model()),
                     static_cast<HistoryListModel*>(Memo4->model()),
                     static_cast<HistoryListModel*>(Memo5->model())};
    new PageScale(TabSheet3, PageControl1, {CLIENT_WIDTH, CLIENT_HEIGHT});
}

void TForm1::createChartTab() {
    chart_ = new BalanceChart(TabSheet4);
    chart_->setObjectName(QStringLiteral("BalanceChart"));
    auto* fill = new QVBoxLayout(TabSheet4);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(chart_);
}

// Tab goes through the table's controls, then the options, in the order they are read.
void TForm1::setTabOrders() {
    const std::array<QWidget*, 14> order{
        Memo1,     SpinEdit1, Button2,   TITrackBar1,       CheckBox1, CheckBox2, CheckBox3,
        SpinEdit4, SpinEdit3, SpinEdit2, CheckBoxAlertOnce, Memo3,     Memo4,     Memo5};
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}
