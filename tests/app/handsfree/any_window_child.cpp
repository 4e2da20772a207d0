// The two windows of any_window_x11.sh, on a real X11 display:
//   any_window_child casino   a window with a line that takes typing, as the casino's page
//                             does; it writes "typed TEXT" at each change.
//   any_window_child veltrix  the VELTRIX window with "spins from any window" on, its stop
//                             limits at 1 and the spins 36 36 15 11 played, so that a black
//                             spin next reaches both limits of red/black. It writes "ready",
//                             then "capture" when the shortcut opened one, "spin N" for each
//                             spin, "notice TEXT" for what the status
//                             line keeps and "modal" if a box would take the focus.
//                             A line "off" on standard input switches it off ("off" back).
//   any_window_child holder   another client holding Ctrl+Alt+Space: "holding", or "refused"
//                             while VELTRIX holds it.
// Each line goes to standard output unbuffered, for the script to wait on.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "form/unit1.h"
#include "handsfree/any_window_settings.h"
#include "handsfree/any_window_spins.h"
#ifdef VELTRIX_XCB_KEYS
#include "handsfree/xcb_global_keys.h"
#endif

namespace {

void say(const QString& line) {
    const QByteArray text = (line + QLatin1Char('\n')).toUtf8();
    if (::write(STDOUT_FILENO, text.constData(), static_cast<std::size_t>(text.size())) < 0)
        std::_Exit(3);
}

int casino() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("casino-window"));
    auto* line = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(line);
    QObject::connect(line, &QLineEdit::textChanged,
                     [](const QString& text) { say(QStringLiteral("typed ") + text); });
    window.resize(300, 80);
    window.show();
    say(QStringLiteral("ready"));
    return QApplication::exec();
}

int veltrixWindow() {
    TForm1 form;
    form.show();
    for (const std::int32_t n : {36, 36, 15, 11}) form.SETTEXT(n);
    // Read at the next spin.
    for (const char* box : {"SpinEdit2", "SpinEdit3"})
        form.findChild<QSpinBox*>(QString::fromLatin1(box))->setValue(1);
    if (!form.anyWindowSettings().setOn(true)) {
        say(QStringLiteral("refused ") +
            form.findChild<QLabel*>(QStringLiteral("PreferencesAnyWindowProblem"))->text());
        return 1;
    }
    QObject::connect(&form.anyWindow(), &veltrix::window::AnyWindowSpins::captureStarted,
                     [] { say(QStringLiteral("capture")); });
    std::size_t spins = form.table().spins().size();
    QString notice;
    bool modalSaid = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto& played = form.table().spins();
        for (; spins < played.size(); ++spins)
            say(QStringLiteral("spin %1").arg(played.number(spins)));
        if (const auto* line = form.findChild<QLabel*>(QStringLiteral("HandsFreeNotice"));
            line != nullptr && line->text() != notice) {
            notice = line->text();
            say(QStringLiteral("notice ") + notice);
        }
        if (QApplication::activeModalWidget() != nullptr && !modalSaid) {
            modalSaid = true;
            say(QStringLiteral("modal"));
        }
    });
    watch.start(50);
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char line[16] = {};
        const ssize_t read = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (read <= 0) {
            commands.setEnabled(false);
        } else if (std::string(line).starts_with("off")) {
            form.anyWindowSettings().setOn(false);
            say(form.anyWindow().isOn() ? QStringLiteral("still on") : QStringLiteral("off"));
        }
    });
    say(QStringLiteral("ready"));
    return QApplication::exec();
}

int holder() {
#ifdef VELTRIX_XCB_KEYS
    const auto keys = veltrix::window::XcbGlobalKeys::create();
    if (keys == nullptr) return 1;
    const bool held = keys->grabShortcut(veltrix::window::AnyWindowSpins::defaultShortcut()) ==
                      veltrix::window::GlobalKeys::Grab::TAKEN;
    say(held ? QStringLiteral("holding") : QStringLiteral("refused"));
    return QApplication::exec();
#else
    return 1;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode == "casino") return casino();
    if (mode == "veltrix") return veltrixWindow();
    if (mode == "holder") return holder();
    return 2;
}
