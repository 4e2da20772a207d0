#pragma once
// Drives a VELTRIX window the way a player does: finds its controls by name, clicks keys and
// menu entries, and reads what the window shows. Also closes the message boxes a spin opens.

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "advice.h"
#include "form/unit1.h"
#include "spin_cycle.h"
#include "table.h"

class QAction;
class QPlainTextEdit;

namespace veltrix::window {
class SettingsStore;
}

namespace veltrix::window::test {

class WindowDriver {
  public:
    // A fresh window, shown and exposed.
    WindowDriver();
    // The same, keeping its settings in `settings` (settings/settings_store.h).
    explicit WindowDriver(SettingsStore& settings);
    ~WindowDriver();

    TForm1& form() { return *form_; }

    // The control named `name`; throws std::runtime_error when the window has none.
    template <typename Control>
    Control* control(const QString& name) const {
        auto* found = form_->findChild<Control*>(name);
        if (found == nullptr)
            throw std::runtime_error("the window has no control " + name.toStdString());
        return found;
    }

    void clickKey(std::int32_t number);  // the key of number 0..36, with the mouse
    void clickKeys(std::initializer_list<std::int32_t> numbers);
    void clickButton(const QString& name);  // a push button or check box, with the mouse
    void chooseMenu(const QString& entry);  // MenuItem3 .. MenuItem8
    void setChecked(const QString& checkBox, bool checked);
    // The three chance switches of the options tab: CheckBox1, CheckBox2, CheckBox3.
    void setChances(bool redBlack, bool passeManque, bool evenOdd);
    void setValue(const QString& spinOrTrackBar, int value);

    // Typing at the window as a player does: into the widget with the focus, or the window.
    void typeKeys(const QString& keys);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QStringList lines(const QString& memo) const;  // every line of a list or memo
    QString stakeText(std::int32_t selector) const;
    QColor stakeColour(std::int32_t selector) const;
    bool stakeIsIdle(std::int32_t selector) const;  // "0" on green
    QString carnetCell(int gridColumn, int gridRow) const;
    QStringList carnetRow(int gridRow) const;  // the written columns 0..18

  private:
    explicit WindowDriver(std::unique_ptr<TForm1> form);

    std::unique_ptr<TForm1> form_;
};

// Runs of five reds, then five blacks: every bet against a run loses, and a run of five, which
// suppresses advice, ends before the next bet. 1 is red, 2 black. One spin a call.
void loseRedBlack(WindowDriver& window);

// What a plain Table, fed the same events as a window, shows: the lines a faithful window's
// lists and carnet must hold.
// The whole of a file, or nothing when it cannot be read.
QByteArray fileContents(const QString& path);
QStringList carnetTexts(const CarnetRow& row);  // columns 0..18
QStringList historyOf(const Table& table, ChancePair pair);
QStringList spinListOf(const Table& table);
// The numbers of a spin list, as entered.
std::vector<std::int32_t> numbersOf(const QStringList& spinList);

// Records the stop alerts a Table raises, in order.
class AlertRecorder final : public SpinView {
  public:
    void stopAlert(const StopAlert& alert) override;
    QStringList alerts;
};

// Closes every modal box that opens while it lives, as a player clicking its one button would,
// and keeps the boxes' texts in order.
class ModalBoxCloser : public QObject {
    Q_OBJECT

  public:
    ModalBoxCloser();
    const QStringList& texts() const { return texts_; }
    const QList<int>& icons() const { return icons_; }  // QMessageBox::Icon of each box
    void clear();

  private:
    void closeOpenBox();

    QTimer poll_;
    QStringList texts_;
    QList<int> icons_;
};

}  // namespace veltrix::window::test
