#pragma once
// The menu command "WEB SITE": start the web browser on the product page without waiting for it.
// The browser is started as a program with the address as its one argument, never through a
// shell, so nothing in the address or the browser's path is ever read as a command. The
// classic command-line text (quoted browser path, two blanks, address) is kept for messages.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace veltrix::window {

// WEBSIT: the product web page, fixed at build time (CMake cache variable VELTRIX_WEB_SITE).
QString webSiteAddress();

struct BrowserLaunch {
    QString program;
    QStringList arguments;

    // "\"<program>\"  <address>": what the player is told was run.
    QString commandLine() const;
};

// The browser is $VELTRIX_BROWSER when set, else xdg-open from the PATH (on Windows, Internet
// Explorer at its standard path).
BrowserLaunch browserLaunch(const QString& address, const QProcessEnvironment& environment =
                                                        QProcessEnvironment::systemEnvironment());

// Starts the browser and lets it run on by itself. Returns the system's error text when it
// could not be started, else the empty text.
QString startBrowser(const BrowserLaunch& launch);

}  // namespace veltrix::window
