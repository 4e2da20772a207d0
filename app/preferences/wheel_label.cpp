/*
 * Keeps one current wheel label and lets the player change it in a modal dialog. A label accepted
 * there and one restored from the settings both pass through setCurrent, so the same clean-up
 * applies to each and changed() goes out only when the result differs. The dialog's list is built
 * from the current label and the offered ones; accepting a label does not add it to the offered
 * ones.
 */
#include "preferences/wheel_label.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "settings/settings_store.h"

namespace veltrix::window {

namespace {

const QString WHEEL_KEY = QStringLiteral("preferences/wheel");

}  // namespace

WheelLabel::WheelLabel(QObject* parent) : QObject(parent), current_(defaultLabel()) {}

void WheelLabel::setCurrent(const QString& label) {
    // Runs of blanks inside the label shrink to one space too, and this comes before the cut so
    // that surplus blanks don't use up the length: "  Baden   3 " becomes "Baden 3".
    QString next = label.simplified().left(MAX_LENGTH);
    if (next.isEmpty()) next = defaultLabel();
    if (next == current_) return;
    current_ = next;
    emit changed(current_);
}

QStringList WheelLabel::choices() const {
    QStringList list{current_};
    // With B current and A, B, A offered, the list is B, A. The comparison is case-sensitive, so
    // "baden" and "Baden" both stay.
    for (const QString& label : offered_)
        if (!list.contains(label)) list << label;
    return list;
}

QComboBox* wheelChoice(QWidget* parent, const QStringList& choices) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("WheelLabel"));
    box->setAccessibleName(QStringLiteral("wheel"));
    box->setEditable(true);
    // A typed label is taken as it is, not added to the list or completed into another.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->addItems(choices);
    box->lineEdit()->setMaxLength(static_cast<int>(WheelLabel::MAX_LENGTH));
    // choices() puts the current label first, so index 0 preselects it.
    box->setCurrentIndex(0);
    box->setMinimumContentsLength(24);
    return box;
}

bool WheelLabel::ask(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("WheelDialog"));
    dialog.setWindowTitle(tr("Wheel"));
    auto* caption = new QLabel(tr("The &wheel played this evening:"), &dialog);
    QComboBox* box = wheelChoice(&dialog, choices());
    box->setToolTip(
        tr("Each session is archived under this label; STATS can pool every "
           "evening of one wheel."));
    caption->setBuddy(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(caption);
    layout->addWidget(box);
    layout->addWidget(buttons);
    box->setFocus();
    box->lineEdit()->selectAll();
    if (dialog.exec() != QDialog::Accepted) return false;
    // The box belongs to the dialog on the stack, so its text must be read before returning.
    setCurrent(box->currentText());
    return true;
}

void WheelLabel::restoreSettings(const SettingsStore& settings) {
    if (const auto label = settings.line(WHEEL_KEY, MAX_LENGTH)) setCurrent(*label);
}

void WheelLabel::saveSettings(SettingsStore& settings) const {
    settings.setLine(WHEEL_KEY, current_);
}

}  // namespace veltrix::window
