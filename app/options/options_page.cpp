/*
 * Builds the options tab and carries values both ways between its controls and the session. A
 * change by the player leaves as one of the page's signals; settings arriving from outside are
 * written into the controls with their signals blocked, so they are not sent back as new choices.
 * The history lists, one for each chance pair, are given the table once and then told to sync as
 * spins come in. The constructor makes the controls first, then connects them, and last hands over
 * the table and sets the accessible names.
 */
#include "options/options_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "controls/designed_controls.h"
#include "controls/page_scale.h"
#include "controls/qt_strings.h"
#include "controls/session_list_model.h"
#include "controls/session_list_view.h"
#include "look/fonts.h"

namespace veltrix::window {

OptionsPage::OptionsPage(QWidget* clientArea, const QSize& designedClientArea, const Table& table)
    : SessionPage(clientArea) {
    setObjectName(QStringLiteral("TabSheet3"));
    chanceGroup_ =
        named(new QGroupBox(QStringLiteral("chances"), this), "CheckGroup1", {4, 8, 112, 105});
    // The order follows the pair index, which also numbers the object names: index 0 takes the
    // first caption and becomes CheckBox1.
    const char* const switchCaptions[CHANCE_PAIRS] = {"noir/rouge", "1/18 19/36", "even/odd"};
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        switches_[pair] = new QCheckBox(QString::fromLatin1(switchCaptions[pair]), chanceGroup_);
        switches_[pair]->setObjectName(QStringLiteral("CheckBox%1").arg(pair + 1));
    }
    // Ticked before the toggled connection below exists, so this start value sends no
    // chancesChosen.
    switches_[RED_BLACK]->setChecked(true);
    // One box per line, 25 pixels each, 6 pixels from the group's inner edges.
    auto* lines = new QVBoxLayout(chanceGroup_);
    lines->setContentsMargins(6, 6, 6, 6);
    lines->setSpacing(0);
    for (QCheckBox* box : switches_) {
        box->setFixedHeight(25);
        lines->addWidget(box);
        // One toggle sends the state of all the switches, not just the one that changed, so a
        // receiver can replace its whole set without remembering the old one.
        connect(box, &QCheckBox::toggled, this, [this] {
            std::array<bool, CHANCE_PAIRS> chances{};
            for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
                chances[pair] = switches_[pair]->isChecked();
            emit chancesChosen(chances);
        });
    }
    // The stretch takes the height left under the boxes and keeps them at the top: three boxes of
    // 25 and two margins of 6 need 87 of the designed 105 pixels.
    lines->addStretch();

    caption(this, "Label6", QStringLiteral("STOP WIN"), {4, 127, 60, 19});
    stopWinBox_ = spinEdit(this, "SpinEdit3", {84, 120, 50, 26}, 0);
    caption(this, "Label5", QStringLiteral("STOP LOSE"), {4, 159, 66, 19});
    stopLoseBox_ = spinEdit(this, "SpinEdit2", {84, 152, 50, 26}, 0);
    // The table maximum: the largest stake advised, up to the 2^30 a ladder can reach.
    caption(this, "Label8", QStringLiteral("TABLE MAX"), {124, 8, 104, 19});
    tableMaxBox_ = spinEdit(this, "SpinEdit4", {124, 30, 104, 26}, 0);
    // The range is set before the value because a spin box clamps setValue to the range in force;
    // under a lower maximum the start value would be cut.
    tableMaxBox_->setRange(static_cast<int>(TABLE_MAX_MIN), static_cast<int>(TABLE_MAX_LIMIT));
    tableMaxBox_->setValue(static_cast<int>(TABLE_MAX_LIMIT));
    tableMaxBox_->setToolTip(
        tr("The largest stake the table takes, in units: no stake advised "
           "goes above it, from the next stake on."));

    alertOnceBox_ =
        named(new QCheckBox(tr("alert once"), this), "CheckBoxAlertOnce", {140, 124, 94, 25});
    alertOnceBox_->setToolTip(
        tr("A stop limit alerts when a pair reaches it, and again only after the pair has left "
           "it"));
    createHistoryLists();
    new PageScale(this, clientArea, designedClientArea);

    // Connected after the boxes have their start values, so building the page announces no
    // choices.
    connect(stopLoseBox_, &QSpinBox::valueChanged, this, &OptionsPage::stopLossChosen);
    connect(stopWinBox_, &QSpinBox::valueChanged, this, &OptionsPage::stopWinChosen);
    connect(tableMaxBox_, &QSpinBox::valueChanged, this, &OptionsPage::tableMaxChosen);
    connect(alertOnceBox_, &QCheckBox::toggled, this, &OptionsPage::alertOnceChosen);
    // Both calls go through pointers filled in above: setTable needs the history models,
    // nameControls the history views and the three number boxes.
    setTable(&table);
    nameControls();
}

// Each pair's history, in the pair's own column.
void OptionsPage::createHistoryLists() {
    // The pairs become Memo3, Memo4 and Memo5 at left edges 236, 300 and 364; each view is 56
    // wide, which leaves 8 pixels between columns.
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        const QByteArray name = "Memo" + QByteArray::number(static_cast<int>(pair) + 3);
        const int left = 236 + 64 * static_cast<int>(pair);
        auto* view = named(new SessionListView(this), name.constData(), {left, 8, 56, 152});
        historyLists_[pair] = new HistoryListModel(static_cast<ChancePair>(pair), view);
        view->setModel(historyLists_[pair]);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setFont(historyFont());
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        historyViews_[pair] = view;
    }
}

void OptionsPage::nameControls() {
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair) {
        historyViews_[pair]->setAccessibleName(
            tr("%1 history").arg(latin1(CHANCE_FAMILY[pair].displayName)));
    }
    stopLoseBox_->setAccessibleName(QStringLiteral("STOP LOSE"));
    stopWinBox_->setAccessibleName(QStringLiteral("STOP WIN"));
    tableMaxBox_->setAccessibleName(QStringLiteral("TABLE MAX"));
    // The captions beside the boxes name them too, as labels a screen reader links.
    const std::pair<const char*, QWidget*> buddies[] = {
        {"Label5", stopLoseBox_}, {"Label6", stopWinBox_}, {"Label8", tableMaxBox_}};
    for (const auto& [label, control] : buddies) {
        // A caption that is not found is skipped, and its box still has the accessible name set
        // above.
        if (auto* text = findChild<QLabel*>(QString::fromLatin1(label))) text->setBuddy(control);
    }
}

void OptionsPage::setTable(const Table* table) {
    for (HistoryListModel* list : historyLists_) list->setTable(table);
}

// The row itself is not used; each list brings itself up to date through sync.
void OptionsPage::spinAdded(const CarnetRow& /*row*/) {
    for (HistoryListModel* list : historyLists_) list->sync();
}

// Syncs only when the same session is shown again; for a different one the lists are left as they
// are here.
void OptionsPage::sessionShown(bool sameSession) {
    if (!sameSession) return;
    for (HistoryListModel* list : historyLists_) list->sync();
}

void OptionsPage::settingsShown(const TableSettings& settings) {
    // The blockers hold until the function returns. Without them the first setChecked that changes
    // a box would emit a half-written set: going from on, off, off to off, on, on would first
    // announce all three off.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(switches_[RED_BLACK]), QSignalBlocker(switches_[PASSE_MANQUE]),
        QSignalBlocker(switches_[EVEN_ODD]),  QSignalBlocker(stopLoseBox_),
        QSignalBlocker(stopWinBox_),          QSignalBlocker(tableMaxBox_),
        QSignalBlocker(alertOnceBox_)};
    for (std::size_t pair = 0; pair < CHANCE_PAIRS; ++pair)
        switches_[pair]->setChecked(settings.chances[pair]);
    stopLoseBox_->setValue(settings.stopLoss);
    stopWinBox_->setValue(settings.stopWin);
    // A value outside the box's range is clamped by the spin box, and with signals blocked the
    // page does not report the difference.
    tableMaxBox_->setValue(static_cast<int>(settings.tableMax));
    alertOnceBox_->setChecked(settings.alertOnce);
}

// The order follows the layout: switches, then the table maximum, then STOP WIN above STOP LOSE,
// and the history columns from left to right.
std::vector<QWidget*> OptionsPage::tabChain() const {
    return {switches_[RED_BLACK],
            switches_[PASSE_MANQUE],
            switches_[EVEN_ODD],
            tableMaxBox_,
            stopWinBox_,
            stopLoseBox_,
            alertOnceBox_,
            historyViews_[RED_BLACK],
            historyViews_[PASSE_MANQUE],
            historyViews_[EVEN_ODD]};
}

// The same control that heads tabChain, so keyboard travel starts at the beginning of the chain;
// change the two together.
QWidget* OptionsPage::firstFocus() const {
    return switches_[RED_BLACK];
}

}  // namespace veltrix::window
