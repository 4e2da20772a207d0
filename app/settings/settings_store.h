#pragma once
// The settings kept between runs: one INI file, veltrix.conf, in $XDG_CONFIG_HOME/veltrix/
// (~/.config/veltrix/ when XDG_CONFIG_HOME is unset). Nothing is global: a store is made on a
// file and handed to the window, which hands it to each page at start and again when
// it closes; each page keeps its own keys under its own group ("risk/bankroll").
//
// Nothing read here can stop a run. A value that is missing reads as nothing, and the caller
// keeps its default; a value that is not a number, or is outside its range, reads as nothing
// too, and is noted. A file that is not a VELTRIX settings file (no "format=1" in it) or cannot
// be read reads as empty, and is noted; a damaged one is written anew at the close. A folder that
// cannot be written is noted at the start, so that the player hears it while it still matters.

#include <QSettings>
#include <QString>

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <vector>

namespace veltrix::window {

class SettingsStore {
  public:
    // What went wrong with the settings, for the status line: a short line, and the whole of
    // it with the file's path.
    struct Problem {
        QString line;
        QString detail;
    };

    // The settings file of this user: $XDG_CONFIG_HOME/veltrix/veltrix.conf, or
    // ~/.config/veltrix/veltrix.conf when XDG_CONFIG_HOME is unset or not an absolute path.
    static QString standardPath();

    // The settings in the INI file at `path`, read now. Its folder is made when missing.
    explicit SettingsStore(const QString& path);

    QString path() const { return settings_.fileName(); }

    // The whole number at `key` if it is one in low..high; nothing when there is none, or when
    // it is out of range or not a number (noted).
    template <std::integral Number>
    std::optional<Number> number(const QString& key, Number low, Number high) const;
    // "true" or "false" at `key`; nothing when there is none, or something else (noted).
    std::optional<bool> flag(const QString& key) const;
    // The text at `key`, trimmed, if it has 1..maxLength characters; nothing when there is
    // none, or when it is empty or longer (noted).
    std::optional<QString> line(const QString& key, qsizetype maxLength) const;

    template <std::integral Number>
    void setNumber(const QString& key, Number value) {
        settings_.setValue(key, QString::fromStdString(std::to_string(value)));
    }
    void setFlag(const QString& key, bool value);
    void setLine(const QString& key, const QString& value) { settings_.setValue(key, value); }
    void remove(const QString& key) { settings_.remove(key); }

    // Writes the settings to the file. False, noted, when it cannot.
    bool save();

    // The first problem met, once: nothing after it was taken, or when there was none.
    std::optional<Problem> unsaidProblem();

  private:
    std::optional<std::string> text(const QString& key) const;
    void refuse(const QString& key, const std::string& text, const std::string& range) const;
    void note(Problem problem) const;

    QSettings settings_;
    mutable std::vector<Problem> problems_;  // what reading found, and writing
    bool said_ = false;
    bool unwritableNoted_ = false;
};

template <std::integral Number>
std::optional<Number> SettingsStore::number(const QString& key, Number low, Number high) const {
    const std::optional<std::string> found = text(key);
    if (!found) return std::nullopt;
    const char* const end = found->data() + found->size();
    Number value{};
    const auto [stop, error] = std::from_chars(found->data(), end, value);
    if (error == std::errc() && stop == end && value >= low && value <= high) return value;
    refuse(key, *found, std::to_string(low) + ".." + std::to_string(high));
    return std::nullopt;
}

}  // namespace veltrix::window
