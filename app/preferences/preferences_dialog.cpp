/*
 * Ties a list of names to a stack of pages by row number, so both have to be filled in the same
 * order. The archive and guard pages are built here; the money and hands-free pages are widgets of
 * their own, to which the dialog passes settings on. What the player changes goes out as signals,
 * while the setters block them, so that showing a value is not mistaken for a choice. A limit is
 * only asked for: limitAsked carries the request, and showLimit puts the answer into the box. The
 * limits and the archive path are not among the settings saved here.
 */
#include "preferences/preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "preferences/handsfree_preferences.h"
#include "preferences/money_preferences.h"
#include "settings/settings_store.h"

namespace veltrix::window {

namespace {

const QString KEEP_NO_ARCHIVE_KEY = QStringLiteral("preferences/archive/keep_none");
const QString REALITY_CHECK_KEY = QStringLiteral("preferences/guard/reality_check");

// Has to be one of the choices below; otherwise setRealityCheckMinutes finds no row and the combo
// stays on its first, "off".
constexpr int REALITY_CHECK_DEFAULT = 60;
// In minutes, with 0 for off. The largest, 120, is also the upper bound in restoreSettings, so a
// longer interval has to be raised there too.
constexpr int REALITY_CHECK_CHOICES[] = {0, 10, 15, 20, 30, 45, 60, 90, 120};

struct LimitControl {
    const char* objectName;
    const char* caption;
    const char* accessibleName;  // as the guard names it
    // Bounds both typing and what showLimit can display; it has to fit the int of a QSpinBox.
    int maximum;
    int step;
    const char* suffix;
};
// The position in this table is the index that limitAsked sends and showLimit takes, so reordering
// the rows changes which limit a number means. The time limit is in minutes, and its maximum of
// 1440 is a whole day.
constexpr LimitControl LIMIT_CONTROLS[] = {
    {"PreferencesDailyLoss", "&daily loss limit:", "daily loss limit", 1'000'000'000, 10, ""},
    {"PreferencesWeeklyLoss", "&weekly loss limit:", "weekly loss limit", 1'000'000'000, 10, ""},
    {"PreferencesDailyTime", "daily &time limit:", "daily time limit", 24 * 60, 15, " min"},
};

// Returns an empty text on success and the reason otherwise, the form openFolderClick also expects
// of folderOpener_.
QString desktopOpen(const QString& folder) {
    // An address handed to the desktop's own opener: nothing in the path is read as a command.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) return {};
    return PreferencesDialog::tr("the desktop has no program to show folders");
}

}  // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(tr("Preferences"));
    setAccessibleName(tr("Preferences"));

    pageList_ = new QListWidget(this);
    pageList_->setObjectName(QStringLiteral("PreferencesPages"));
    pageList_->setAccessibleName(tr("pages of preferences"));
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PreferencesStack"));
    // More pages come here.
    pageList_->addItem(tr("archive"));
    // The page takes pages_ as its parent, so the stack has to exist before any page is created.
    pages_->addWidget(createArchivePage());
    pageList_->addItem(tr("money"));
    moneyPage_ = new MoneyPreferences(pages_);
    pages_->addWidget(moneyPage_);
    connect(moneyPage_, &MoneyPreferences::moneyChanged, this, &PreferencesDialog::moneyChanged);
    // Escape can close the dialog while the cursor is still in a field, so the text is taken here
    // as well. A value already taken is not announced twice.
    connect(this, &QDialog::finished, moneyPage_, &MoneyPreferences::takeFields);
    pageList_->addItem(tr("guard"));
    pages_->addWidget(createGuardPage());
    pageList_->addItem(tr("hands-free"));
    handsFreePage_ = new HandsFreePreferences(pages_);
    pages_->addWidget(handsFreePage_);
    // Set before the connection below; the stack already shows its first page, so list and stack
    // start in step.
    pageList_->setCurrentRow(0);
    pageList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitPageList();
    connect(pageList_, &QListWidget::currentRowChanged, pages_, &QStackedWidget::setCurrentIndex);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("PreferencesButtons"));
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("close the preferences"));
    // Enter takes a typed value; only Escape or the button closes, so that a value refused
    // stays in view with its word.
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
    // Close has the reject role in a button box, so a click arrives as rejected and takes the same
    // way out as Escape.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(pageList_);
    body->addWidget(pages_, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(body, 1);
    whole->addWidget(buttons);
    // The chain names controls of several pages, so it can only be set once all of them are built.
    setTabOrder(pageList_, keepNone_);
    setTabOrder(keepNone_, place_);
    setTabOrder(place_, openFolderButton_);
    // A hidden page's controls are passed over, so Tab goes from the list to the page shown.
    setTabOrder(openFolderButton_, moneyPage_->unitValueField());
    setTabOrder(moneyPage_->unitValueField(), moneyPage_->currencyField());
    setTabOrder(moneyPage_->currencyField(), realityCheck_);
    QWidget* before = realityCheck_;
    for (QSpinBox* box : limitBoxes_) {
        setTabOrder(before, box);
        before = box;
        setTabOrder(limitBoxes_.back(), handsFreePage_->speakBox());
    }
}

QWidget* PreferencesDialog::createGuardPage() {
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("PreferencesGuard"));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);

    realityCheck_ = new QComboBox(page);
    realityCheck_->setObjectName(QStringLiteral("PreferencesRealityCheck"));
    realityCheck_->setAccessibleName(QStringLiteral("reality check"));
    for (const int minutes : REALITY_CHECK_CHOICES) {
        const QString text = minutes == 0 ? tr("off") : tr("every %1 minutes").arg(minutes);
        // The minutes travel as the item's data, so reading and finding a choice do not depend on
        // the translated text.
        realityCheck_->addItem(text, minutes);
    }
    // Needs the rows to be there already, and comes before the connection so that the default is
    // not announced.
    setRealityCheckMinutes(REALITY_CHECK_DEFAULT);
    connect(realityCheck_, &QComboBox::currentIndexChanged, this,
            [this] { emit realityCheckChanged(realityCheckMinutes()); });
    auto* checkCaption = new QLabel(tr("&reality check:"), page);
    checkCaption->setBuddy(realityCheck_);
    form->addRow(checkCaption, realityCheck_);

    // The table needs at least as many rows as there are boxes, since both are read with the same
    // index.
    for (std::size_t i = 0; i < limitBoxes_.size(); ++i) {
        const LimitControl& control = LIMIT_CONTROLS[i];
        auto* box = new QSpinBox(page);
        box->setObjectName(QString::fromLatin1(control.objectName));
        box->setAccessibleName(QString::fromLatin1(control.accessibleName));
        box->setRange(0, control.maximum);
        box->setSingleStep(control.step);
        box->setSuffix(QString::fromLatin1(control.suffix));
        // Shown in place of the minimum, so a limit of 0 reads as "off" and not as a number.
        box->setSpecialValueText(tr("off"));
        // Asked for once the player is done with the box: each digit typed on the way to 200,
        // or each step of an arrow, must not be a limit of its own.
        box->setKeyboardTracking(false);
        // editingFinished also comes when a box is left unchanged, so the same limit may be asked
        // for more than once. The index and the box are captured by value because both end with
        // the loop's turn.
        connect(box, &QSpinBox::editingFinished, this,
                [this, i, box] { emit limitAsked(static_cast<int>(i), box->value()); });
        auto* caption = new QLabel(tr(control.caption), page);
        caption->setBuddy(box);
        auto* note = new QLabel(page);
        // The note is named after its box, such as PreferencesDailyLossNote, and stays empty until
        // showLimit fills it.
        note->setObjectName(QString::fromLatin1(control.objectName) + QStringLiteral("Note"));
        note->setWordWrap(true);
        limitBoxes_[i] = box;
        limitNotes_[i] = note;
        form->addRow(caption, box);
        form->addRow(QString(), note);
    }
    auto* rule = new QLabel(tr("A stricter limit applies at once; a looser one, or off, 24 hours "
                               "later. Every bet still loses 1/37 on average."),
                            page);
    rule->setObjectName(QStringLiteral("PreferencesGuardRule"));
    rule->setWordWrap(true);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addWidget(rule);
    layout->addStretch(1);
    return page;
}

int PreferencesDialog::realityCheckMinutes() const {
    return realityCheck_->currentData().toInt();
}

void PreferencesDialog::setRealityCheckMinutes(int minutes) {
    const int index = realityCheck_->findData(minutes);
    // Minutes that are not offered, such as 50, change nothing: the earlier choice stays.
    if (index < 0) return;
    const QSignalBlocker quiet(realityCheck_);
    realityCheck_->setCurrentIndex(index);
}

void PreferencesDialog::showLimit(int index, std::int64_t asked, const QString& note) {
    // An index outside the table is ignored, because it would reach past the arrays below.
    if (index < 0 || index >= LIMIT_COUNT) return;
    QSpinBox* box = limitBoxes_[static_cast<std::size_t>(index)];
    const QSignalBlocker quiet(box);
    // Clamped while still 64 bits wide, so that the cast cannot overflow: 2000 minutes show as
    // 1440, and a negative value as 0, which reads "off".
    box->setValue(static_cast<int>(std::clamp<std::int64_t>(asked, 0, box->maximum())));
    QLabel* shown = limitNotes_[static_cast<std::size_t>(index)];
    shown->setText(note);
    shown->setVisible(!note.isEmpty());
    box->setAccessibleDescription(note);
}

void PreferencesDialog::setLimitsAvailable(bool available) {
    // Only the boxes are switched off; their notes stay in view and the reality check stays
    // usable.
    for (QSpinBox* box : limitBoxes_) box->setEnabled(available);
}

// The width is the widest name, the frame on both sides and 24 pixels to spare: a name of 80 with
// a frame of 1 gives 106. It is fixed, so the pages take the rest of the dialog.
void PreferencesDialog::fitPageList() {
    // Every page's name whole, never behind a scroll bar, in the font the dialog shows.
    pageList_->setFixedWidth(pageList_->sizeHintForColumn(0) + 2 * pageList_->frameWidth() + 24);
}

void PreferencesDialog::showEvent(QShowEvent* event) {
    fitPageList();  // the window's font reaches the list once it is a child of the window
    QDialog::showEvent(event);
}

// Moves the list and lets its connection turn the stack, so the two cannot drift apart. A name
// that no page has leaves the current page shown.
void PreferencesDialog::showPage(const QString& objectName) {
    for (int row = 0; row < pages_->count(); ++row) {
        if (pages_->widget(row)->objectName() == objectName) pageList_->setCurrentRow(row);
    }
}

QWidget* PreferencesDialog::createArchivePage() {
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("PreferencesArchive"));

    keepNone_ = new QCheckBox(tr("&keep no archive"), page);
    keepNone_->setObjectName(QStringLiteral("PreferencesKeepNoArchive"));
    keepNone_->setAccessibleName(QStringLiteral("keep no archive"));
    auto* kept = new QLabel(tr("What is already archived stays until it is deleted on the "
                               "HISTORY page."),
                            page);
    kept->setObjectName(QStringLiteral("PreferencesArchiveKept"));
    kept->setWordWrap(true);
    connect(keepNone_, &QCheckBox::toggled, this, &PreferencesDialog::keepNoArchiveChanged);

    auto* placeCaption = new QLabel(tr("&place:"), page);
    place_ = new QLineEdit(page);
    place_->setObjectName(QStringLiteral("PreferencesArchivePlace"));
    place_->setAccessibleName(tr("archive place"));
    place_->setReadOnly(true);
    placeCaption->setBuddy(place_);
    openFolderButton_ = new QPushButton(tr("Open &folder"), page);
    openFolderButton_->setObjectName(QStringLiteral("PreferencesOpenFolder"));
    openFolderButton_->setAccessibleName(tr("Open folder"));
    // Keeps Enter in the path field from opening the folder.
    openFolderButton_->setAutoDefault(false);
    connect(openFolderButton_, &QPushButton::clicked, this, &PreferencesDialog::openFolderClick);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(keepNone_);
    layout->addWidget(kept);
    layout->addWidget(placeCaption);
    layout->addWidget(place_);
    layout->addWidget(openFolderButton_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

bool PreferencesDialog::keepNoArchive() const {
    return keepNone_->isChecked();
}

void PreferencesDialog::setKeepNoArchive(bool keepNone) {
    // Without this, showing a stored choice would send keepNoArchiveChanged as if the player had
    // made it.
    const QSignalBlocker quiet(keepNone_);
    keepNone_->setChecked(keepNone);
}

void PreferencesDialog::setArchivePath(const QString& path) {
    archivePath_ = path;
    place_->setText(path);
    // Setting the text leaves the cursor at its end, which would scroll a long path so that its
    // start is hidden.
    place_->setCursorPosition(0);
    place_->setToolTip(path);
    place_->setAccessibleDescription(path);
    // The whole path readable at the dialog's size.
    const int wanted = place_->fontMetrics().horizontalAdvance(path) + 24;
    // Capped so that a long path cannot stretch the dialog: 500 pixels of text ask for 524, 900
    // for only 640, and the tooltip holds the rest.
    place_->setMinimumWidth(std::min(wanted, 640));
    openFolderButton_->setEnabled(!path.isEmpty());
}

void PreferencesDialog::openFolderClick() {
    // The stored path names the archive itself, so its parent is opened: /data/archive.db gives
    // /data.
    const QString folder = QFileInfo(archivePath_).absolutePath();
    // An opener that has been set replaces the desktop's; either one reports failure by a text
    // that is not empty.
    const QString error = folderOpener_ ? folderOpener_(folder) : desktopOpen(folder);
    if (!error.isEmpty())
        emit problem(tr("The folder %1 could not be opened:\n%2").arg(folder, error));
}

const analysis::Money& PreferencesDialog::money() const {
    return moneyPage_->money();
}

void PreferencesDialog::restoreSettings(const SettingsStore& settings) {
    if (const auto keepNone = settings.flag(KEEP_NO_ARCHIVE_KEY)) setKeepNoArchive(*keepNone);
    moneyPage_->restoreSettings(settings);
    if (const auto minutes = settings.number<int>(REALITY_CHECK_KEY, 0, 120)) {
        setRealityCheckMinutes(*minutes);
        // The setter is silent, so the signal is sent by hand. It carries the combo's choice, not
        // the stored number: a stored 50 is within the bounds but not offered, and the choice
        // already shown is announced.
        emit realityCheckChanged(realityCheckMinutes());
    }
    handsFreePage_->restoreSettings(settings);
}

void PreferencesDialog::saveSettings(SettingsStore& settings) const {
    settings.setFlag(KEEP_NO_ARCHIVE_KEY, keepNoArchive());
    // Writes the value last taken; text still being typed is not part of it.
    moneyPage_->saveSettings(settings);
    settings.setNumber(REALITY_CHECK_KEY, realityCheckMinutes());
    handsFreePage_->saveSettings(settings);
}

}  // namespace veltrix::window
