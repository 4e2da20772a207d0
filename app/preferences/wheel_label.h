#pragma once
// The wheel the player plays, by the name they give it ("Baden table 3"): each session is
// archived under it, and STATS can pool every evening of one wheel. The window holds one
// WheelLabel; OPTIONS > Wheel... (Ctrl+W, from the table too) asks for it in a small dialog
// with an editable list of the labels already used. The last label lasts between runs.

#include <QObject>
#include <QString>
#include <QStringList>

#include "settings/kept_settings.h"

class QComboBox;
class QWidget;

namespace veltrix::window {

class WheelLabel final : public QObject, public KeptSettings {
    Q_OBJECT

  public:
    static constexpr qsizetype MAX_LENGTH = 80;

    explicit WheelLabel(QObject* parent = nullptr);

    static QString defaultLabel() { return tr("unnamed wheel"); }
    const QString& current() const { return current_; }
    // Trimmed; an empty or all-blank label is the default, a longer one is cut to MAX_LENGTH.
    // Sends changed() when the label is another.
    void setCurrent(const QString& label);
    // The labels the dialog offers, most recently used first (the archive's wheelLabels()).
    void setOffered(const QStringList& labels) { offered_ = labels; }
    const QStringList& offered() const { return offered_; }
    // The offered labels with the current one first, each once.
    QStringList choices() const;

    // The dialog: an editable list named "wheel"; OK takes the label typed or chosen, Escape
    // keeps the current one. False when the player cancelled.
    bool ask(QWidget* parent);

    void restoreSettings(const SettingsStore& settings) override;
    void saveSettings(SettingsStore& settings) const override;

  signals:
    void changed(const QString& label);

  private:
    QString current_;
    QStringList offered_;
};

// The editable list of wheel labels the dialog shows, for a test to fill and read.
QComboBox* wheelChoice(QWidget* parent, const QStringList& choices);

}  // namespace veltrix::window
