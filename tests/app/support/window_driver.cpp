/*
 * Plays a TForm1 through simulated mouse clicks, key presses and menu triggers, and reads back
 * what its widgets and carnet show. Construction ends in one private constructor that shows the
 * form and waits until it is exposed, so input goes to a live window. Controls are looked up by
 * object name on each call. The free functions render a plain Table as the same kind of text
 * lists, which lets a test compare window and core line by line. ModalBoxCloser works from a
 * timer, so it can answer a box while the code that opened it is still waiting.
 */
#include "window_driver.h"
#include "look/palette.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <utility>

#include "carnet/carnet_model.h"
#include "controls/session_list_view.h"

namespace veltrix::window::test {

namespace {

// The offscreen platform cannot hand size hints to a window manager and warns about it for
// every window; the warning says nothing about the window under test.
QtMessageHandler previousHandler = nullptr;

// Compares the whole text, so a warning worded differently still gets through. The handler pointer
// is null until the install call has returned.
void dropOffscreenSizeHintWarning(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
    if (message == QLatin1String("This plugin does not support propagateSizeHints()")) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

WindowDriver::WindowDriver() : WindowDriver(std::make_unique<TForm1>()) {}

WindowDriver::WindowDriver(SettingsStore& settings)
    : WindowDriver(std::make_unique<TForm1>(settings)) {}

WindowDriver::WindowDriver(std::unique_ptr<TForm1> form) : form_(std::move(form)) {
    // A function-local static installs the filter once per process. A second install would get the
    // filter itself back as the previous handler, and any other message would then recurse without
    // end.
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
    // Zero has the last button: clickKey(0) presses the one numbered KEY_COUNT, while clickKey(7)
    // presses SpeedButton7.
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
    // A click toggles, so it is sent only when the state differs. click() also emits clicked(),
    // which QCheckBox::setChecked() would not.
    if (box->isChecked() != checked) box->click();
}

void WindowDriver::setChances(bool redBlack, bool passeManque, bool evenOdd) {
    setChecked(QStringLiteral("CheckBox1"), redBlack);
    setChecked(QStringLiteral("CheckBox2"), passeManque);
    setChecked(QStringLiteral("CheckBox3"), evenOdd);
}

void WindowDriver::setValue(const QString& spinOrTrackBar, int value) {
    // The name may belong to either kind of control. A name that is neither a spin box nor a
    // slider ends in control() throwing. Both kinds clamp the value to their own range.
    if (auto* spin = form_->findChild<QSpinBox*>(spinOrTrackBar)) {
        spin->setValue(value);
        return;
    }
    control<QSlider>(spinOrTrackBar)->setValue(value);
}

void WindowDriver::typeKeys(const QString& keys) {
    for (QChar key : keys) {
        // The focus is looked up again for each key, since the key before may have moved it.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form_.get(), key.toLatin1());
    }
}

void WindowDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : form_.get(), key, modifiers);
}

QStringList WindowDriver::lines(const QString& memo) const {
    // A list gives one line per model row, from column 0; any other name must be a plain text
    // edit.
    if (auto* list = form_->findChild<SessionListView*>(memo)) {
        QStringList shown;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row)
            shown.append(model->index(row, 0).data().toString());
        return shown;
    }
    const QString text = control<QPlainTextEdit>(memo)->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is returned as no lines
    // at all.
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
    // Both must hold: a 0 on the advised colour is not idle.
    return stakeText(selector) == QLatin1String("0") &&
           stakeColour(selector) == veltrix::window::palette::IDLE_STAKE;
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

void loseRedBlack(WindowDriver& window) {
    // Rows 0 to 4 written give 0 and enter 1, rows 5 to 9 give 1 and enter 2, and row 10 starts
    // again with 1. Spins already in the window therefore shift where the pattern begins.
    window.form().SETTEXT((window.form().carnet().rowsWritten() / 5) % 2 == 0 ? 1 : 2);
}

QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList carnetTexts(const CarnetRow& row) {
    QStringList cells;
    for (int column = 0; column < CARNET_WRITTEN_COLUMNS; ++column)
        cells.append(QString::fromStdString(row.cell(column)));
    return cells;
}

QStringList historyOf(const Table& table, ChancePair pair) {
    QStringList lines;
    for (const Table::SpinRecord& spin : table.spins()) {
        // Zero belongs to neither side of a pair, so it adds no history line.
        if (spin.n == 0) continue;
        const std::string_view line = historyLines(spin.row)[pair];
        if (!line.empty()) lines.append(QString::fromLatin1(line.data(), qsizetype(line.size())));
    }
    return lines;
}

QStringList spinListOf(const Table& table) {
    QStringList lines;
    for (const Table::SpinRecord& spin : table.spins()) lines.append(QString::number(spin.n));
    return lines;
}

std::vector<std::int32_t> numbersOf(const QStringList& spinList) {
    std::vector<std::int32_t> numbers;
    for (const QString& line : spinList) {
        bool ok = false;
        const int n = line.toInt(&ok);
        // Throwing with the offending line keeps a bad entry from passing as the 0 that toInt()
        // returns on failure.
        if (!ok)
            throw std::invalid_argument("spin list line is not a number: " + line.toStdString());
        numbers.push_back(n);
    }
    return numbers;
}

void AlertRecorder::stopAlert(const StopAlert& alert) {
    alerts.append(QString::fromLatin1(alert.message.data(), qsizetype(alert.message.size())));
}

ModalBoxCloser::ModalBoxCloser() {
    // A modal box runs its own event loop inside exec(), and the timer keeps firing there.
    poll_.setInterval(5);
    connect(&poll_, &QTimer::timeout, this, &ModalBoxCloser::closeOpenBox);
    poll_.start();
}

void ModalBoxCloser::clear() {
    texts_.clear();
    icons_.clear();
}

void ModalBoxCloser::closeOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box that is not visible yet is left for a later tick.
    if (box == nullptr || !box->isVisible()) return;
    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.isEmpty()) {
        texts_.append(QStringLiteral("[no button] ") + box->text());
        icons_.append(box->icon());
        box->reject();
        return;
    }
    // A box must offer exactly one button; anything else shows up in the recorded text.
    texts_.append(buttons.size() == 1
                      ? box->text()
                      : QStringLiteral("[%1 buttons] ").arg(buttons.size()) + box->text());
    // Each box adds one text and one icon, so an index means the same box in both lists. They are
    // recorded before the click that closes it.
    icons_.append(box->icon());
    QTest::mouseClick(buttons.front(), Qt::LeftButton);
}

}  // namespace veltrix::window::test
