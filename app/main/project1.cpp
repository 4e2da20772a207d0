// project1: the program entry. Creates the application and the one window, and runs the
// event loop until the window closes. `veltrix [--seed=S] [FILE]`: S seeds the RND draw, FILE
// is opened as with "Open spins...". The session's journal starts with the window, and the
// settings kept between runs are read as it is made (settings/settings_store.h).

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "archive.h"
#include "form/unit1.h"
#include "look/menu_icons.h"
#include "main/platform_choice.h"
#include "settings/settings_store.h"
#include "veltrix_version.h"

namespace {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "VELTRIX: a desktop assistant for roulette players betting the even-money chances.\n"
        "Enter each spin on the table; the window advises the next bets."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("seed"),
                      QStringLiteral("Seed the RND draw with S, to repeat the draws of a session."),
                      QStringLiteral("S")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Spins to open, in veltrix-replay's format."),
                                 QStringLiteral("[FILE]"));
}

bool hasPlatformArgument(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) return true;
    }
    return false;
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
    return hasPlatformArgument(argc, argv);
#else
    (void)argc;
    (void)argv;
    return true;
#endif
}

// Returns true when it set QT_QPA_PLATFORM, so that the caller can take it back once Qt has
// read it: programs the window starts (the browser) must not inherit the choice.
bool choosePlatform(int argc, char* argv[]) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray display = qgetenv("DISPLAY");
    const std::string chosen = veltrix::window::choosePlatform(
        {.qtQpaPlatform = std::string_view(platform.constData(), platform.size()),
         .xdgSessionType = std::string_view(session.constData(), session.size()),
         .waylandDisplay = std::string_view(wayland.constData(), wayland.size()),
         .display = std::string_view(display.constData(), display.size()),
         .platformArgument = hasPlatformArgument(argc, argv)});
    if (chosen.empty()) return false;
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(chosen));
    return true;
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

    const bool platformChosen = choosePlatform(argc, argv);
    QApplication application(argc, argv);
    if (platformChosen) qunsetenv("QT_QPA_PLATFORM");
    // Ties the window to its desktop entry and icon on desktops that match them by name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.veltrix.Veltrix"));
    application.setWindowIcon(veltrix::window::applicationIcon());
    QCommandLineParser parser;
    describe(parser);
    parser.process(application);

    // The window's size and place and the RISK tab's fields last from one run to the next.
    veltrix::window::SettingsStore settings(veltrix::window::SettingsStore::standardPath());
    TForm1 Form1(settings);
    // Every evening played is kept in the archive, unless the player keeps none.
    Form1.setArchive(veltrix::archive::Archive::open(veltrix::archive::Archive::defaultPath(), [] {
        return static_cast<std::int64_t>(std::time(nullptr));
    }));
    // The guard's record lies beside the archive, apart from it: deleting or setting the
    // archive aside leaves the limits and the days' losses as they were.
    if (const auto archivePath = veltrix::archive::Archive::defaultPath(); !archivePath.empty())
        Form1.setGuardRecord(archivePath.parent_path() / "guard.conf");
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        const std::uint64_t seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok) {
            std::fprintf(stderr, "veltrix: --seed takes a whole number from 0 to %llu\n",
                         static_cast<unsigned long long>(UINT64_MAX));
            return 2;
        }
        Form1.setDrawSeed(seed);
    }
    Form1.show();
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs("veltrix: one FILE at most\n", stderr);
        return 2;
    }
    // Once the window is up, so that questions and messages have a window to stand on: the
    // journal first (a crashed session may be restored), then the FILE.
    QTimer::singleShot(0, &Form1, [&Form1, files] {
        Form1.startJournal();
        if (!files.isEmpty()) Form1.openSpins(files.front());
    });
    return application.exec();
}
