/*
 * Drives the form much as a user would, by clicks and value changes on widgets found by object
 * name, and reads back what those widgets show. Constructing the driver shows the form and waits
 * until it is exposed, so later clicks reach a visible window. A modal message box holds up the
 * click that opened it, so a polling timer records the box's text and icon and then closes it.
 */
#include "window_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include "carnet_model.h"

namespace veltrix::window::test {

namespace {

// The offscreen platform cannot hand size hints to a window manager and warns about it for
// every window; the warning says nothing about the window under test.
QtMessageHandler previousHandler = nullptr;

void dropOffscreenSizeHintWarning(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

WindowDriver::WindowDriver() : form_(std::make_unique<TForm1>()) {
    // Installed once per process: a second install would hand back this same handler as the
    // previous one, and forwarding to it would recurse without end.
    static const bool filtered = [] {
        previousHandler = qInstallMessageHandler(dropOffscreenSizeHintWarning);
        return true;
    }();
    Q_UNUSED(filtered);
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        throw std::runtime_error("the window was never shown");
}

WindowDriver::~WindowDriver() = default;

void WindowDriver::clickKey(std::int32_t number) {
    // Zero has the button numbered KEY_COUNT; other numbers name their own, so 17 clicks
    // SpeedButton17.
    const int key = number == 0 ? TForm1::KEY_COUNT : number;
    QTest::mouseClick(control<QAbstractButton>(QStringLiteral("SpeedButton%1").arg(key)),
                      Qt::LeftButton);
}

void WindowDriver::clickKeys(std::initializer_list<std::int32_t> numbers) {
    for (std::int32_t number : numbers) clickKey(number);
}

void WindowDriver::clickButton(const QString& name) {
    QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
}

void WindowDriver::chooseMenu(const QString& entry) {
    control<QAction>(entry)->trigger();
}

void WindowDriver::setChecked(const QString& checkBox, bool checked) {
    auto* box = control<QCheckBox>(checkBox);
    // A click toggles the box, so it is made only when the state differs; asking twice for the
    // same state changes nothing.
    if (box->isChecked() != checked) box->click();
}

void WindowDriver::setChances(bool redBlack, bool passeManque, bool evenOdd) {
    setChecked(QStringLiteral("CheckBox1"), redBlack);
    setChecked(QStringLiteral("CheckBox2"), passeManque);
    setChecked(QStringLiteral("CheckBox3"), evenOdd);
}

void WindowDriver::setValue(const QString& spinOrTrackBar, int value) {
    // The name may belong to either widget type, and a spin box that is not found falls through to
    // the slider. Both clamp the value to their range.
    if (auto* spin = form_->findChild<QSpinBox*>(spinOrTrackBar)) {
        spin->setValue(value);
        return;
    }
    control<QSlider>(spinOrTrackBar)->setValue(value);
}

QStringList WindowDriver::lines(const QString& memo) const {
    const QString text = control<QPlainTextEdit>(memo)->toPlainText();
    // Splitting an empty string gives one empty entry, which would count as a line.
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

QString WindowDriver::stakeText(std::int32_t selector) const {
    return control<QLineEdit>(QStringLiteral("Edit%1").arg(selector))->text();
}

QColor WindowDriver::stakeColour(std::int32_t selector) const {
    return control<QLineEdit>(QStringLiteral("Edit%1").arg(selector))
        ->palette()
        .color(QPalette::Base);
}

bool WindowDriver::stakeIsIdle(std::int32_t selector) const {
    // Both signs are needed: a box showing 0 in another colour is not idle.
    return stakeText(selector) == QLatin1String("0") && stakeColour(selector) == TForm1::IDLE_STAKE;
}

QString WindowDriver::carnetCell(int gridColumn, int gridRow) const {
    return form_->carnet().cellText(gridColumn, gridRow);
}

QStringList WindowDriver::carnetRow(int gridRow) const {
    QStringList cells;
    for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column)
        cells.append(carnetCell(column, gridRow));
    return cells;
}

ModalBoxCloser::ModalBoxCloser() {
    poll_.setInterval(5);
    // Timers go on firing in the nested event loop of an open modal box, which lets this one close
    // it while the opening call still waits.
    connect(&poll_, &QTimer::timeout, this, &ModalBoxCloser::closeOpenBox);
    poll_.start();
}

void ModalBoxCloser::clear() {
    texts_.clear();
    icons_.clear();
}

void ModalBoxCloser::closeOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.isEmpty()) {
        texts_.append(QStringLiteral("[no button] ") + box->text());
        icons_.append(box->icon());
        // With nothing to click, reject() ends the box.
        box->reject();
        return;
    }
    // A box must offer exactly one button; anything else shows up in the recorded text.
    texts_.append(buttons.size() == 1
                      ? box->text()
                      : QStringLiteral("[%1 buttons] ").arg(buttons.size()) + box->text());
    icons_.append(box->icon());
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
}

}  // namespace veltrix::window::test
