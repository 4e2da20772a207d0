#pragma once
// OPTIONS > Preferences... (Ctrl+,): what the player sets once and keeps, a page per concern in
// a list at the left. The first page is the archive of evenings: whether to keep one, and where
// it lies; the next is money, what a unit is worth (money_preferences.h); then the guard's, with
// the reality check's interval and the three limits; then hands-free, speech and the sound at
// the limits (handsfree_preferences.h). Their values last between runs under preferences/ in
// the window's settings, except the limits, which the guard keeps in its own record; a change
// is handed to the window at once, by a signal, and the dialog shows what the window says of
// it (the guard decides when a limit applies).

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "money.h"
#include "settings/kept_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace veltrix::window {

class HandsFreePreferences;
class MoneyPreferences;

class PreferencesDialog final : public QDialog, public KeptSettings {
    Q_OBJECT

  public:
    // Shows a folder to the player; the system's error text when it could not, else empty.
    using FolderOpener = std::function<QString(const QString& folder)>;

    explicit PreferencesDialog(QWidget* parent = nullptr);

    bool keepNoArchive() const;
    void setKeepNoArchive(bool keepNone);  // as a restore does: the signal is not sent
    // The archive's file, shown whole and selectable; "Open folder" opens its folder.
    void setArchivePath(const QString& path);
    QString archivePath() const { return archivePath_; }
    // A test's opener; the default hands the folder to the desktop (QDesktopServices), as an
    // address, never through a shell.
    void setFolderOpener(FolderOpener opener) { folderOpener_ = std::move(opener); }

    // What a unit is worth, as the Money page holds it (unset: units alone).
    const analysis::Money& money() const;
    MoneyPreferences& moneyPage() const { return *moneyPage_; }
    // Speech and the sound at the limits; the window connects to its signals.
    HandsFreePreferences& handsFreePage() const { return *handsFreePage_; }
    // Shows the page of `objectName` (PreferencesArchive, PreferencesMoney, PreferencesHandsFree).
    void showPage(const QString& objectName);

    // The guard's page. Limits by index: 0 daily loss, 1 weekly loss, 2 daily time (minutes);
    // 0 is off.
    static constexpr int LIMIT_COUNT = 3;
    // The minutes between reality checks, 0 for off.
    int realityCheckMinutes() const;
    void setRealityCheckMinutes(int minutes);  // the signal is not sent
    // Shows a limit as the guard has it: the value asked for in the box, and what it says of
    // when it applies (empty when it is in force).
    void showLimit(int index, std::int64_t asked, const QString& note);
    // Without a guard the limits cannot be set.
    void setLimitsAvailable(bool available);

    void restoreSettings(const SettingsStore& settings) override;
    void saveSettings(SettingsStore& settings) const override;

  signals:
    // "keep no archive" was ticked or cleared by the player.
    void keepNoArchiveChanged(bool keepNone);
    // The player set another unit value or currency, or cleared them.
    void moneyChanged(const veltrix::analysis::Money& money);
    // The player set a limit (on Enter or leaving its box), or the reality check's interval.
    void limitAsked(int index, std::int64_t value);
    void realityCheckChanged(int minutes);
    // The folder could not be opened: the text says which and why.
    void problem(const QString& text);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* createArchivePage();
    QWidget* createGuardPage();
    void fitPageList();
    void openFolderClick();

    QListWidget* pageList_ = nullptr;                  // PreferencesPages
    QStackedWidget* pages_ = nullptr;                  // PreferencesStack
    QCheckBox* keepNone_ = nullptr;                    // PreferencesKeepNoArchive
    QLineEdit* place_ = nullptr;                       // PreferencesArchivePlace
    QPushButton* openFolderButton_ = nullptr;          // PreferencesOpenFolder
    QComboBox* realityCheck_ = nullptr;                // PreferencesRealityCheck
    std::array<QSpinBox*, LIMIT_COUNT> limitBoxes_{};  // PreferencesDailyLoss ...
    std::array<QLabel*, LIMIT_COUNT> limitNotes_{};    // PreferencesDailyLossNote ...
    MoneyPreferences* moneyPage_ = nullptr;            // PreferencesMoney
    HandsFreePreferences* handsFreePage_ = nullptr;    // PreferencesHandsFree
    QString archivePath_;
    FolderOpener folderOpener_;  // none: the desktop's
};

}  // namespace veltrix::window
