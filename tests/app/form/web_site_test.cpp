// The menu command "WEB SITE": the browser gets the address as its one argument, without a
// shell, and a browser that cannot start is reported in an error box while the window goes on.

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include "form/web_site.h"
#include "window_driver.h"

using veltrix::window::BrowserLaunch;
using veltrix::window::test::ModalBoxCloser;
using veltrix::window::test::WindowDriver;

namespace {

// A stand-in browser: writes how many arguments it got, then each on its own line.
QString writeStandInBrowser(const QTemporaryDir& directory) {
    // Returns an empty string when the script cannot be written, which callers can test before
    // using the path.
    const QString path = directory.filePath(QStringLiteral("browser"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) return {};
    // The script writes to a ".part" file and renames it at the end, so a test polling for
    // "arguments" finds either no file or a complete one, never half of it.
    script.write(
        "#!/bin/sh\n"
        "out=\"$(dirname \"$0\")/arguments\"\n"
        "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\"\n"
        "mv \"$out.part\" \"$out\"\n");
    // Closing flushes the text and ends the write access; the system may refuse to run a file that
    // is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList recordedArguments(const QTemporaryDir& directory) {
    QFile file(directory.filePath(QStringLiteral("arguments")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The output ends with a newline, so splitting "1\nA\n" gives "1", "A" and an empty piece;
    // only that last piece is dropped.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
    return lines;
}

// Sets VELTRIX_BROWSER for one test and restores it after.
class BrowserVariable {
  public:
    // The old value is read in the initialisers, before the body overwrites the variable.
    // qgetenv() gives an empty array for both unset and empty, so had_ records which of the two it
    // was.
    explicit BrowserVariable(const QString& value)
        : had_(qEnvironmentVariableIsSet("VELTRIX_BROWSER")), old_(qgetenv("VELTRIX_BROWSER")) {
        qputenv("VELTRIX_BROWSER", value.toLocal8Bit());
    }
    ~BrowserVariable() {
        if (had_) {
            qputenv("VELTRIX_BROWSER", old_);
        } else {
            qunsetenv("VELTRIX_BROWSER");
        }
    }

  private:
    bool had_;
    QByteArray old_;
};

}  // namespace

class WebSiteTest : public QObject {
    Q_OBJECT

  private slots:
    void commandLineKeepsItsShape();
    void browserChoice_data();
    void browserChoice();
    void menuEntryStartsTheBrowserOnTheAddress();
    void addressIsNeverReadByAShell();
    void missingBrowserIsReportedAndTheWindowGoesOn();
};

// Fixes the exact text: the program in quotes, two spaces, then the argument without quotes. The
// error box test below looks for this same shape.
void WebSiteTest::commandLineKeepsItsShape() {
    const BrowserLaunch launch{QStringLiteral("/opt/my browser/run"),
                               {QStringLiteral("https://a.example/")}};
    QCOMPARE(launch.commandLine(), QStringLiteral("\"/opt/my browser/run\"  https://a.example/"));
    QVERIFY(veltrix::window::webSiteAddress().startsWith(QLatin1String("http")));
}

void WebSiteTest::browserChoice_data() {
    QTest::addColumn<QString>("variable");  // the value of VELTRIX_BROWSER; null: unset
    QTest::addColumn<QString>("program");   // what is started; a name alone: found on the PATH

    QTest::newRow("chosen by the variable") << "/usr/local/bin/firefox"
                                            << "/usr/local/bin/firefox";
    QTest::newRow("variable unset") << QString() << "xdg-open";
    QTest::newRow("variable empty") << ""
                                    << "xdg-open";
}

void WebSiteTest::browserChoice() {
    QFETCH(QString, variable);
    QFETCH(QString, program);

    QProcessEnvironment environment;
    // A null string leaves the variable out, while "" inserts it with an empty value, so the two
    // cases in the data stay distinct. The environment is built here, so the tester's own setting
    // has no influence.
    if (!variable.isNull()) environment.insert(QStringLiteral("VELTRIX_BROWSER"), variable);
    const BrowserLaunch launch =
        veltrix::window::browserLaunch(QStringLiteral("https://b.example/"), environment);
    if (program.contains(QLatin1Char('/'))) {
        QCOMPARE(launch.program, program);
    } else {
        // A bare name may come back as a full path found on the PATH, and that differs between
        // machines, so only the file name is compared.
        QCOMPARE(QFileInfo(launch.program).fileName(), program);
    }
    QCOMPARE(launch.arguments, QStringList{QStringLiteral("https://b.example/")});
}

void WebSiteTest::menuEntryStartsTheBrowserOnTheAddress() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString browser = writeStandInBrowser(directory);
    QVERIFY(!browser.isEmpty());
    const BrowserVariable variable(browser);

    WindowDriver window;
    ModalBoxCloser closer;
    window.chooseMenu("MenuItem3");
    // The browser runs as a separate process, so its record is polled for up to ten seconds. The
    // leading "1" shows that the address arrived as a single argument.
    QTRY_COMPARE_WITH_TIMEOUT(recordedArguments(directory),
                              (QStringList{"1", veltrix::window::webSiteAddress()}), 10000);
    QCOMPARE(closer.texts(), QStringList{});
}

void WebSiteTest::addressIsNeverReadByAShell() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString browser = writeStandInBrowser(directory);
    // The address is full of shell syntax: a command substitution, a semicolon, backticks, an
    // ampersand and both kinds of quotes. Read by a shell, it would be split up or would create
    // the file "pwned" in the temporary directory.
    const QString address =
        QStringLiteral("https://c.example/?a=1&b=$(touch %1/pwned);`touch %1/pwned` 'x' \"y\"")
            .arg(directory.path());

    QCOMPARE(veltrix::window::startBrowser(BrowserLaunch{browser, {address}}), QString());
    // Waiting for the record first matters: looking for "pwned" before the browser had run would
    // pass too early.
    QTRY_COMPARE_WITH_TIMEOUT(recordedArguments(directory), (QStringList{"1", address}), 10000);
    QVERIFY(!QFileInfo::exists(directory.filePath(QStringLiteral("pwned"))));
}

void WebSiteTest::missingBrowserIsReportedAndTheWindowGoesOn() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    // A name inside a fresh temporary directory cannot exist, so the start is sure to fail.
    const QString missing = directory.filePath(QStringLiteral("no-such-browser"));
    const BrowserVariable variable(missing);

    WindowDriver window;
    ModalBoxCloser closer;
    window.chooseMenu("MenuItem3");
    // There is no polling here: the failure must be reported before chooseMenu() returns.
    QCOMPARE(closer.texts().size(), 1);
    QCOMPARE(closer.icons(), QList<int>{QMessageBox::Critical});
    const QString text = closer.texts().constFirst();
    QVERIFY2(
        text.contains(QStringLiteral("\"%1\"  %2").arg(missing, veltrix::window::webSiteAddress())),
        qPrintable(text));
    // The box must also give the system's reason, here in its English wording, and not just the
    // command that failed.
    QVERIFY2(text.contains(QLatin1String("No such file")), qPrintable(text));

    // With the box closed, a key click must still enter a spin as usual.
    window.clickKey(7);
    QCOMPARE(window.lines("Memo1"), QStringList{"7"});
}

QTEST_MAIN(WebSiteTest)
#include "web_site_test.moc"
