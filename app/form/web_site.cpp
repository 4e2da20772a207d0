/*
 * Turns the page address into a running browser: webSiteAddress gives the address fixed at build
 * time, browserLaunch picks the program, and startBrowser runs it detached and hands back an error
 * text, empty on success.
 */
#include "form/web_site.h"

#include <QProcess>
#include <QStandardPaths>

#ifndef VELTRIX_WEB_SITE
#error "VELTRIX_WEB_SITE must be defined by the build (the address of the product web page)"
#endif

namespace veltrix::window {

namespace {

constexpr char WEBSIT[] = VELTRIX_WEB_SITE;
constexpr char BROWSER_VARIABLE[] = "VELTRIX_BROWSER";

QString defaultBrowser() {
#ifdef Q_OS_WIN
    return QStringLiteral(R"(C:\Program Files (x86)\Internet Explorer\iexplore.exe)");
#else
    const QString found = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // When the search finds nothing the bare name is returned, so the program is never empty.
    return found.isEmpty() ? QStringLiteral("xdg-open") : found;
#endif
}

}  // namespace

QString webSiteAddress() {
    return QString::fromUtf8(WEBSIT);
}

QString BrowserLaunch::commandLine() const {
    return QLatin1Char('"') + program + QLatin1String("\"  ") + arguments.join(QLatin1Char(' '));
}

BrowserLaunch browserLaunch(const QString& address, const QProcessEnvironment& environment) {
    // value() gives an empty string both for an unset variable and for one set to nothing, so both
    // fall back to the default.
    const QString chosen = environment.value(QString::fromLatin1(BROWSER_VARIABLE));
    return {chosen.isEmpty() ? defaultBrowser() : chosen, QStringList{address}};
}

QString startBrowser(const BrowserLaunch& launch) {
    // RUNPROGRAM: the process object lives only while the browser is being started.
    QProcess RUNPROGRAM;
    RUNPROGRAM.setProgram(launch.program);
    RUNPROGRAM.setArguments(launch.arguments);
    // The browser outlives this call, so it gets the null device and not the window's standard
    // input.
    RUNPROGRAM.setStandardInputFile(QProcess::nullDevice());
    if (RUNPROGRAM.startDetached()) return {};
    const QString error = RUNPROGRAM.errorString();
    return error.isEmpty() ? QStringLiteral("the program could not be started") : error;
}

}  // namespace veltrix::window
