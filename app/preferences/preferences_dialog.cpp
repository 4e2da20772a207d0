#include "preferences/preferences_dialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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
    // More pages come here: reality checks.
    pageList_->addItem(tr("archive"));
    pages_->addWidget(createArchivePage());
    pageList_->addItem(tr("money"));
    moneyPage_ = new MoneyPreferences(pages_);
    pages_->addWidget(moneyPage_);
    connect(moneyPage_, &MoneyPreferences::moneyChanged, this, &PreferencesDialog::moneyChanged);
    connect(this, &QDialog::finished, moneyPage_, &MoneyPreferences::takeFields);
    pageList_->addItem(tr("hands-free"));
    handsFreePage_ = new HandsFreePreferences(pages_);
    pages_->addWidget(handsFreePage_);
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
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(pageList_);
    body->addWidget(pages_, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(body, 1);
    whole->addWidget(buttons);
    setTabOrder(pageList_, keepNone_);
    setTabOrder(keepNone_, place_);
    setTabOrder(place_, openFolderButton_);
    // A hidden page's controls are passed over, so Tab goes from the list to the page shown.
    setTabOrder(openFolderButton_, moneyPage_->unitValueField());
    setTabOrder(moneyPage_->unitValueField(), moneyPage_->currencyField());
    setTabOrder(moneyPage_->currencyField(), handsFreePage_->speakBox());
}

void PreferencesDialog::fitPageList() {
    // Every page's name whole, never behind a scroll bar, in the font the dialog shows.
    pageList_->setFixedWidth(pageList_->sizeHintForColumn(0) + 2 * pageList_->frameWidth() + 24);
}

void PreferencesDialog::showEvent(QShowEvent* event) {
    fitPageList();  // the window's font reaches the list once it is a child of the window
    QDialog::showEvent(event);
}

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
    const QSignalBlocker quiet(keepNone_);
    keepNone_->setChecked(keepNone);
}

void PreferencesDialog::setArchivePath(const QString& path) {
    archivePath_ = path;
    place_->setText(path);
    place_->setCursorPosition(0);
    place_->setToolTip(path);
    place_->setAccessibleDescription(path);
    // The whole path readable at the dialog's size.
    const int wanted = place_->fontMetrics().horizontalAdvance(path) + 24;
    place_->setMinimumWidth(std::min(wanted, 640));
    openFolderButton_->setEnabled(!path.isEmpty());
}

void PreferencesDialog::openFolderClick() {
    const QString folder = QFileInfo(archivePath_).absolutePath();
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
    handsFreePage_->restoreSettings(settings);
}

void PreferencesDialog::saveSettings(SettingsStore& settings) const {
    settings.setFlag(KEEP_NO_ARCHIVE_KEY, keepNoArchive());
    moneyPage_->saveSettings(settings);
    handsFreePage_->saveSettings(settings);
}

}  // namespace veltrix::window
