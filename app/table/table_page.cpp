#include "table/table_page.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

#include <utility>

#include "chance_family.h"
#include "controls/designed_controls.h"
#include "controls/fitted_label.h"
#include "controls/fitted_line_edit.h"
#include "controls/fitted_text.h"
#include "controls/page_scale.h"
#include "controls/qt_strings.h"
#include "controls/session_list_model.h"
#include "controls/session_list_view.h"
#include "engine.h"
#include "event_words.h"
#include "look/fonts.h"
#include "look/palette.h"
#include "table/key_glyphs.h"
#include "table/status_text.h"

namespace veltrix::window {

namespace {

// Number key n (1..36) in the table's three rows; key 37 is the zero, left of the middle row.
QRect keyPlace(int key) {
    constexpr int KEY_WIDTH = 23, KEY_HEIGHT = 22;
    if (key == TablePage::KEY_COUNT) return {72, 32, KEY_WIDTH, KEY_HEIGHT};
    constexpr int ROW_TOPS[] = {56, 32, 8};  // bottom row 1, 4, ..; middle 2, 5, ..; top 3, 6, ..
    const int column = (key - 1) / 3;
    return {96 + 24 * column, ROW_TOPS[(key - 1) % 3], KEY_WIDTH, KEY_HEIGHT};
}

std::int32_t keyNumber(std::size_t keyIndex) {
    return keyIndex + 1 == TablePage::KEY_COUNT ? 0 : static_cast<std::int32_t>(keyIndex) + 1;
}

QString colourWord(WheelColour colour) {
    switch (colour) {
        case WheelColour::RED:
            return QStringLiteral("red");
        case WheelColour::BLACK:
            return QStringLiteral("black");
        case WheelColour::GREEN:
            break;
    }
    return QStringLiteral("zero");
}

// A stake box's text, then its colours.
void showStake(QLineEdit* box, const QString& text, const QColor& background,
               const QColor& foreground) {
    box->setText(text);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Text, foreground);
    box->setPalette(colours);
}

}  // namespace

TablePage::TablePage(QWidget* clientArea, const QSize& designedClientArea, const Table& table)
    : SessionPage(clientArea), table_(&table) {
    setObjectName(QStringLiteral("TabSheet1"));
    felt_ = panel(this, "Panel1", {-4, 0, 425, 194}, palette::FELT);
    // The felt takes the focus on a click, so that typed numbers reach the table.
    felt_->setFocusPolicy(Qt::ClickFocus);
    spinListModel_ = new SpinListModel(nullptr);
    spinList_ = named(new SessionListView(felt_), "Memo1", {16, 8, 48, 130});
    spinListModel_->setParent(spinList_);
    spinList_->setModel(spinListModel_);
    spinList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    spinList_->setFont(spinListFont());
    setColour(spinList_, QPalette::Base, palette::SPIN_LIST);
    setColour(spinList_, QPalette::Text, palette::BLACK);
    spinList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    createKeys();
    outsideBand_ = panel(felt_, "Panel2", {72, 80, 336, 58}, palette::BAND);
    caption(outsideBand_, "Label1", QStringLiteral("1/18"), {20, 8, 29, 19});
    caption(outsideBand_, "Label2", QStringLiteral("EVEN"), {64, 8, 30, 19});
    caption(outsideBand_, "Label3", QStringLiteral("ODD"), {240, 8, 26, 19});
    caption(outsideBand_, "Label4", QStringLiteral("19/36"), {288, 8, 36, 19});
    createFeltControls();
    createStakeBoxes();
    createTestControls();
    createAdvisedBets();

    // The whole table grows and shrinks with the window, in proportion.
    auto* scale = new PageScale(this, clientArea, designedClientArea);
    scale->anchor(felt_, PageScale::Anchor::FILL);
    scale->anchor(advisedBets_, PageScale::Anchor::BOTTOM);

    setTable(table_);
    showIdleStakes();
    nameControls();
}

void TablePage::createKeys() {
    for (int key = 1; key <= KEY_COUNT; ++key) {
        const std::int32_t number = keyNumber(static_cast<std::size_t>(key - 1));
        const QImage glyph = keyGlyph(number, wheelColourOf(number, table_->engine().wheel()));
        const QByteArray name = "SpeedButton" + QByteArray::number(key);
        auto* button = named(new QToolButton(felt_), name.constData(), keyPlace(key));
        button->setIcon(QIcon(QPixmap::fromImage(glyph)));
        button->setIconSize(glyph.size());
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QToolButton::clicked, this, [this, number] {
            if (typed_.isEmpty()) setTypedText({});  // an old "not on the wheel" is no longer news
            emit spinChosen(number);
        });
        numberKeys_[static_cast<std::size_t>(key - 1)] = button;
    }
}

// Under the keys: RND and how many spins it draws, the track bar, and the number being typed.
void TablePage::createFeltControls() {
    rndCountBox_ = spinEdit(felt_, "SpinEdit1", {16, 136, 56, 26}, 1);
    setColour(rndCountBox_, QPalette::Base, palette::RND_COUNT);
    rndButton_ = named(new QPushButton(QStringLiteral("RND"), felt_), "Button2", {16, 160, 43, 25});
    rndButton_->setCursor(Qt::PointingHandCursor);
    connect(rndButton_, &QPushButton::clicked, this, &TablePage::rndClicked);

    const QFont captionFont = trackBarCaptionFont();
    caption(felt_, "Label7", QStringLiteral("Rid. Progressione"), {120, 145, 88, 17}, &captionFont);
    ridTrackBar_ = named(new QSlider(Qt::Horizontal, felt_), "TITrackBar1", {224, 144, 176, 25});
    ridTrackBar_->setRange(Engine::RID_MIN, Engine::RID_MAX);
    ridTrackBar_->setValue(Engine::START_RID);
    ridTrackBar_->setTickPosition(QSlider::TicksBothSides);
    ridTrackBar_->setTickInterval(1);
    ridTrackBar_->setPageStep(1);
    ridTrackBar_->setCursor(Qt::PointingHandCursor);
    connect(ridTrackBar_, &QSlider::valueChanged, this, [this](int rid) {
        emit ridChosen(rid);
        updateRidValue();
    });
    ridValue_ = caption(felt_, "RidValue", QStringLiteral("1"), {404, 147, 18, 17}, &captionFont);
    // Wide enough for veltrix-replay's own words on a refused number.
    typedNumber_ = caption(felt_, "TypedNumber", QString(), {64, 168, 344, 18}, &captionFont);
    typedNumber_->setToolTip(tr("Type a number and press Enter to enter it as a spin"));
}

void TablePage::createStakeBoxes() {
    // The coloured fields and the stake boxes lie on the page itself, above the felt.
    panel(this, "Panel4", {188, 88, 48, 38}, palette::FIELD_RED);
    panel(this, "Panel5", {236, 88, 48, 38}, palette::FIELD_BLACK);
    const std::array<QRect, StakeBoxes::COUNT> stakePlaces{{
        {196, 96, 33, 26},   // Edit7: red
        {244, 96, 33, 26},   // Edit8: black
        {308, 104, 33, 26},  // Edit9: odd
        {132, 104, 33, 26},  // Edit10: even
        {84, 104, 33, 26},   // Edit11: 1/18
        {356, 104, 33, 26},  // Edit12: 19/36
    }};
    for (std::size_t i = 0; i < stakeBoxes_.size(); ++i) {
        const QByteArray name = "Edit" + QByteArray::number(XR + static_cast<int>(i));
        stakeBoxes_[i] =
            named(new FittedLineEdit(windowFont(), this), name.constData(), stakePlaces[i]);
        stakeBoxes_[i]->setFocusPolicy(Qt::ClickFocus);  // shown, not filled in: Tab skips them
    }
}

// A line of the latest spin's column and dozen, by a button and into a list that are never
// shown; the tests reach them by name.
void TablePage::createTestControls() {
    testLines_ = named(new QPlainTextEdit(this), "Memo2", {4, 264, 150, 90});
    // The program writes it line by line: an undo history of those lines would only grow.
    testLines_->setUndoRedoEnabled(false);
    testLines_->setLineWrapMode(QPlainTextEdit::NoWrap);
    testLines_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    testLines_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    testLines_->setPlainText(QString());  // one empty line
    testButton_ =
        named(new QPushButton(QStringLiteral("Button1"), this), "Button1", {164, 329, 48, 25});
    connect(testButton_, &QPushButton::clicked, this, &TablePage::appendTestLine);
}

void TablePage::createAdvisedBets() {
    // Under the felt, the bets the boxes advise and the session's net result, in full: the
    // boxes are too small for a long stake. White on the felt's teal reads at 4.8:1.
    advisedBets_ =
        named(new FittedLabel(advisedBetsFont(), this), "AdvisedBets", {0, 194, 421, 32});
    advisedBets_->setAutoFillBackground(true);
    setColour(advisedBets_, QPalette::Window, palette::FELT);
    setColour(advisedBets_, QPalette::WindowText, palette::WHITE);
    advisedBets_->setContentsMargins(12, 0, 8, 0);
    advisedBets_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// What a screen reader reads: each key's number and colour, each stake box's side.
void TablePage::nameControls() {
    felt_->setAccessibleName(tr("roulette table"));
    felt_->setAccessibleDescription(tr("Type a number and press Enter to enter it as a spin"));
    for (std::size_t i = 0; i < numberKeys_.size(); ++i) {
        const std::int32_t number = keyNumber(i);
        numberKeys_[i]->setAccessibleName(QStringLiteral("%1, %2").arg(number).arg(
            colourWord(wheelColourOf(number, table_->engine().wheel()))));
    }
    for (std::size_t i = 0; i < stakeBoxes_.size(); ++i) {
        const ChanceSide& side = sideOfBox(XR + static_cast<std::int32_t>(i));
        stakeBoxes_[i]->setAccessibleName(tr("stake on %1").arg(latin1(side.spokenName)));
    }
    spinList_->setAccessibleName(tr("spins"));
    spinList_->setRowWords(tr("spin"), tr("spins"));
    rndCountBox_->setAccessibleName(tr("spins RND draws"));
    typedNumber_->setAccessibleName(tr("typed number"));
    if (auto* trackBarCaption = findChild<QLabel*>(QStringLiteral("Label7")))
        trackBarCaption->setBuddy(ridTrackBar_);
    // The diagnostic memo and button are never shown: as windows of their own that never open
    // they leave the accessibility tree, which lists only a widget's child controls.
    for (QWidget* diagnostic :
         {static_cast<QWidget*>(testLines_), static_cast<QWidget*>(testButton_)}) {
        const QRect place = diagnostic->geometry();
        diagnostic->setWindowFlag(Qt::Window);
        diagnostic->setGeometry(place);
        diagnostic->hide();
    }
    updateRidValue();
}

void TablePage::setTable(const Table* table) {
    table_ = table;
    spinListModel_->setTable(table);
    showDrawSeed();
}

void TablePage::spinAdded(const CarnetRow& /*row*/) {
    spinListModel_->sync();
}

void TablePage::sessionShown(bool sameSession) {
    if (sameSession) spinListModel_->sync();
}

void TablePage::settingsShown(const TableSettings& settings) {
    const QSignalBlocker blocker(ridTrackBar_);
    ridTrackBar_->setValue(settings.rid);
    updateRidValue();
}

std::vector<QWidget*> TablePage::tabChain() const {
    return {spinList_, rndCountBox_, rndButton_, ridTrackBar_};
}

QWidget* TablePage::firstFocus() const {
    return felt_;
}

QWidget* TablePage::felt() const {
    return felt_;
}

void TablePage::showDrawSeed() {
    const QString seed = QString::number(table_->drawSeed());
    rndButton_->setToolTip(tr("seed %1: veltrix --seed=%1 repeats these draws").arg(seed));
}

bool TablePage::isRndCount(const QWidget* box) const {
    return box == rndCountBox_;
}

int TablePage::rndCount() const {
    return rndCountBox_->value();
}

void TablePage::updateRidValue() {
    ridValue_->setText(QString::number(ridTrackBar_->value()));
    ridTrackBar_->setAccessibleName(
        QStringLiteral("Rid. Progressione, %1").arg(ridTrackBar_->value()));
}

// ---- Stake boxes and the line under the felt -------------------------------------------------

void TablePage::showIdleStakes() {
    for (FittedLineEdit* box : stakeBoxes_) {
        showStake(box, QStringLiteral("0"), palette::IDLE_STAKE, palette::IDLE_STAKE_TEXT);
        box->setAccessibleDescription(tr("no bet"));
    }
    shownStakes_ = {};
    withheld_.clear();
    showAdvisedBets();
}

void TablePage::showWithheld(const QString& why) {
    showIdleStakes();
    withheld_ = why;
    showAdvisedBets();
}

void TablePage::setPlayLine(const QString& shown, const QString& whole) {
    playLine_ = shown;
    playLineWhole_ = whole;
    showAdvisedBets();
}

void TablePage::showAdvisedStake(std::int32_t selector, Amount stake) {
    if (!StakeBoxes::isSelector(selector)) return;
    FittedLineEdit* box = stakeBoxes_[static_cast<std::size_t>(selector - XR)];
    const QString text = numberText(stake);
    showStake(box, text, palette::ADVISED_STAKE, palette::ADVISED_STAKE_TEXT);
    shownStakes_.at(selector) = {stake, true};
    box->setAccessibleDescription(tr("advised: %1").arg(text));
    showAdvisedBets();
}

void TablePage::showAdvisedBets() {
    const QString next = withheld_.isEmpty() ? utf8(nextBetsText(shownStakes_, money_)) : withheld_;
    advisedBets_->setLines({next, playLine_});
    advisedBets_->setWholeToolTip(next + QLatin1Char('\n') + playLineWhole_);
    advisedBets_->setAccessibleName(next);
    advisedBets_->setAccessibleDescription(playLineWhole_);
}

void TablePage::setMoney(const analysis::Money& money) {
    money_ = money;
    showAdvisedBets();
}

// ---- Typing a number -------------------------------------------------------------------------

bool TablePage::typeKey(int key) {
    constexpr qsizetype DIGITS_MAX = 3;  // enough to say why "100" is refused
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (typed_.size() < DIGITS_MAX) typed_.append(QChar(u'0' + (key - Qt::Key_0)));
        setTypedText(typed_);
        return true;
    }
    if (typed_.isEmpty()) return false;
    switch (key) {
        case Qt::Key_Backspace:
            typed_.chop(1);
            setTypedText(typed_);
            return true;
        case Qt::Key_Escape:
            clearTyped();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            enterTyped();
            return true;
        default:
            return false;
    }
}

void TablePage::clearTyped() {
    typed_.clear();
    setTypedText(typed_);
}

void TablePage::setTypedText(const QString& text) {
    typedNumber_->setText(text);
}

// The digits are read as veltrix-replay reads a token, so both refuse the same numbers ("00",
// the double zero, among them) with the same words.
void TablePage::enterTyped() {
    const QString typed = std::exchange(typed_, QString());
    TableEvent event;
    try {
        event = formats::parseEventToken(typed.toStdString());
    } catch (const formats::TokenError& error) {
        setTypedText(QString::fromLatin1(error.what()));
        return;
    }
    setTypedText({});
    if (event.kind == TableEvent::Kind::SPIN) emit spinChosen(event.value);
}

void TablePage::appendTestLine() {
    const Rout& wheel = table_->engine().wheel();
    const std::int64_t latest = wheel.GETCN();
    // testLines holds one empty line from the start: each line goes below the last one.
    QTextCursor end(testLines_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QLatin1Char('\n') + latin1(wheel.GETCOL(latest)) + QStringLiteral(" test  ") +
                   latin1(wheel.GETDOZZ(latest)));
}

}  // namespace veltrix::window
