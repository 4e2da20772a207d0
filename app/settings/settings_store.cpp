/*
 * Keeps the settings in one QSettings INI file and collects what goes wrong with it as problems to
 * be told. The constructor judges the file first: one that cannot be read or lacks the format mark
 * is emptied, so the readers then find nothing and callers keep their defaults. The readers tell a
 * missing key, which is silent, from a bad value, which is noted. Setters change only the
 * QSettings object; save() adds the mark and syncs.
 */
#include "settings/settings_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace veltrix::window {

namespace {

// What marks a file as VELTRIX's settings: a file without it was not written here.
const QString FORMAT_KEY = QStringLiteral("format");
const QString FORMAT = QStringLiteral("1");

QString words(const char* text) {
    return QCoreApplication::translate("SettingsStore", text);
}

}  // namespace

QString SettingsStore::standardPath() {
    // The XDG base directories ask that a relative path be ignored.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable gives an empty string, which fails this test just as a relative path does:
    // "conf" leads to ~/.config, "/tmp/x" to /tmp/x/veltrix/veltrix.conf.
    if (!config.startsWith(QLatin1Char('/')))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/veltrix/veltrix.conf");
}

SettingsStore::SettingsStore(const QString& path) : settings_(path, QSettings::IniFormat) {
    if (settings_.status() == QSettings::AccessError) {
        note({words("The settings cannot be read: the defaults are used."),
              words("The settings file %1 cannot be read: the defaults are used.").arg(path)});
        settings_.clear();
    } else if (settings_.status() == QSettings::FormatError ||
               (QFileInfo(path).size() > 0 && settings_.value(FORMAT_KEY) != FORMAT)) {
        // A missing or empty file has size 0 and does not come here for want of the mark: it
        // counts as a new one.
        note({words("The settings were damaged: the defaults are used."),
              words("The settings file %1 is not one VELTRIX wrote: the defaults are used, and "
                    "the file is written anew when the window closes.")
                  .arg(path)});
        settings_.clear();
    }
    // Checked now, and said while the run goes on, rather than found at the close. The check
    // makes the folder when it is missing.
    if (!settings_.isWritable()) {
        note({words("The settings cannot be saved: what changes now will not last."),
              words("The settings file %1 cannot be written: the window's place and the RISK "
                    "fields of this run will not last.")
                  .arg(path)});
        // Keeps save() from noting the same trouble a second time.
        unwritableNoted_ = true;
    }
}

// A key present with an empty value gives an empty string, not nullopt, so flag() and number()
// refuse it instead of passing over it.
std::optional<std::string> SettingsStore::text(const QString& key) const {
    const QVariant value = settings_.value(key);
    if (!value.isValid()) return std::nullopt;
    return value.toString().trimmed().toStdString();
}

std::optional<bool> SettingsStore::flag(const QString& key) const {
    const std::optional<std::string> found = text(key);
    if (!found) return std::nullopt;
    if (*found == "true") return true;
    if (*found == "false") return false;
    refuse(key, *found, "true or false");
    return std::nullopt;
}

// Measures the QString itself, so maxLength counts UTF-16 units, not the UTF-8 bytes text() would
// give: "é" counts 1, not 2.
std::optional<QString> SettingsStore::line(const QString& key, qsizetype maxLength) const {
    const QVariant value = settings_.value(key);
    if (!value.isValid()) return std::nullopt;
    const QString found = value.toString().trimmed();
    if (!found.isEmpty() && found.size() <= maxLength) return found;
    refuse(key, found.left(40).toStdString(), "1.." + std::to_string(maxLength) + " characters");
    return std::nullopt;
}

void SettingsStore::setFlag(const QString& key, bool value) {
    settings_.setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SettingsStore::refuse(const QString& key, const std::string& text,
                           const std::string& range) const {
    // The meaning and the key first: the range would push them out of the narrow window.
    const QString value = QStringLiteral("%1 = \"%2\"").arg(key, QString::fromStdString(text));
    // The detail takes its three parts in one arg() call, so a "%3" inside the value is not filled
    // in.
    note({words("A setting out of range keeps its default: %1").arg(value),
          words("In the settings file %1, %2 is not %3: its default is used.")
              .arg(path(), value, QString::fromStdString(range))});
}

// Const, with problems_ mutable, because the const readers note what they refuse.
void SettingsStore::note(Problem problem) const {
    problems_.push_back(std::move(problem));
}

bool SettingsStore::save() {
    if (!settings_.isWritable()) {
        if (!std::exchange(unwritableNoted_, true)) {
            note({words("The settings cannot be saved."),
                  words("The settings file %1 cannot be written.").arg(path())});
        }
        return false;
    }
    // Taken before the sync, since QSettings holds on to an earlier error: a file damaged at the
    // start still reports it after a good write.
    const bool clean = settings_.status() == QSettings::NoError;
    settings_.setValue(FORMAT_KEY, FORMAT);
    settings_.sync();
    if (!clean || settings_.status() == QSettings::NoError) return true;
    note({words("The settings cannot be saved."),
          words("The settings file %1 could not be written.").arg(path())});
    return false;
}

std::optional<SettingsStore::Problem> SettingsStore::unsaidProblem() {
    // While there is no problem said_ stays false, so one that comes later can still be told.
    if (said_ || problems_.empty()) return std::nullopt;
    said_ = true;
    return problems_.front();
}

}  // namespace veltrix::window
