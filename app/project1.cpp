// project1: the program entry. Creates the application and the one window, and runs the
// event loop until the window closes. Nothing is read at start or saved at the end.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "menu_icons.h"
#include "unit1.h"

#ifndef VELTRIX_VERSION
#error "VELTRIX_VERSION must be defined by the build"
#endif

namespace {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "VELTRIX: a desktop assistant for roulette players betting the even-money chances.\n"
        "Enter each spin on the table; the window advises the next bets."));
    parser.addHelpOption();
    parser.addVersionOption();
}

// The window needs a display, or Qt's offscreen platform. Without either, Qt would stop with
// a message about platform plugins; say plainly what to do instead.
bool hasDisplay(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) return true;
    }
    return false;
#else
    (void)argc;
    (void)argv;
    return true;
#endif
}

void explainNoDisplay() {
    std::fputs(
        "veltrix: VELTRIX is a desktop window, and this session has no display\n"
        "(neither DISPLAY nor WAYLAND_DISPLAY is set). Either:\n"
        "  - run it on a desktop, or offscreen:  QT_QPA_PLATFORM=offscreen veltrix\n"
        "  - or replay spins on the command line: veltrix-replay --summary FILE\n",
        stderr);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("veltrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTRIX_VERSION));

    if (!hasDisplay(argc, argv)) {
        // --help and --version still work; anything else needs the window.
        QCoreApplication console(argc, argv);
        QCommandLineParser parser;
        describe(parser);
        parser.process(console);
        explainNoDisplay();
        return 1;
    }

    QApplication application(argc, argv);
    application.setWindowIcon(veltrix::window::applicationIcon());
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
