// veltrix-screenshots: renders the window to PNG files for the documentation. It enters a few
// spins with all three chances switched on, then grabs the "Table" tab, the "CARNET" tab and
// the "options" tab; then 300 seeded RND spins for the "CHART" tab; then a seeded study of
// 10,000 sessions, red/black alone, for the "RISK" tab; and, given a permanence, the "STATS"
// tab after it, in a window of its own. Runs on the offscreen platform, so it needs no display.
//
// The "HISTORY" tab shows twelve seeded evenings of 300 spins, in an archive of its own, in a
// window made larger.
//
//   veltrix-screenshots DIR [PERMANENCE]
//       ->  DIR/window.png, DIR/carnet.png, DIR/options.png, DIR/menu.png, DIR/chart.png,
//           DIR/risk.png, DIR/history.png [, DIR/stats.png]

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <random>

#include "archive.h"
#include "form/unit1.h"
#include "session_keeper.h"
#include "table.h"

namespace {

// A short evening at the table: runs that light stake boxes on every pair.
constexpr int SPINS[] = {32, 15, 7, 9, 18, 0, 21, 4, 36, 36, 15, 11};
constexpr std::uint64_t CHART_SEED = 2024;
constexpr std::uint64_t RISK_SEED = 42;

template <typename Control>
Control* control(QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (found == nullptr) {
        std::fprintf(stderr, "veltrix-screenshots: the window has no control %s\n", name);
        std::exit(2);
    }
    return found;
}

bool save(const QPixmap& picture, const QDir& directory, const char* file) {
    const QString path = directory.filePath(QString::fromLatin1(file));
    if (!picture.save(path)) {
        std::fprintf(stderr, "veltrix-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save(QWidget& window, const QDir& directory, const char* file) {
    QApplication::processEvents();
    return save(window.grab(), directory, file);
}

// The window with a drop-down menu open: the menu is a window of its own, so it is painted
// onto the window's picture where it opens.
QPixmap withMenuOpen(QMainWindow& window, QMenu& menu) {
    window.menuBar()->setActiveAction(menu.menuAction());  // opened from the bar, as by a click
    QApplication::processEvents();
    const QPoint at = window.mapFromGlobal(menu.pos());
    const QPixmap dropDown = menu.grab();
    QPixmap picture(window.grab());
    const QSize size =
        picture.size().expandedTo(QSize(at.x() + dropDown.width(), at.y() + dropDown.height()));
    QPixmap canvas(size);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawPixmap(0, 0, picture);
    painter.drawPixmap(at, dropDown);
    painter.end();
    menu.close();
    return canvas;
}

// The STATS tab after a whole permanence, its replicates drawn from RISK_SEED. The box that
// says what Open read is closed as a player would.
bool saveStats(const QString& permanence, const QDir& directory) {
    TForm1 window;
    window.show();
    window.setDrawSeed(RISK_SEED);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    closer.start(20);
    if (!window.openSpins(permanence)) {
        std::fprintf(stderr, "veltrix-screenshots: cannot open %s\n", qPrintable(permanence));
        return false;
    }
    closer.stop();
    control<QTabWidget>(window, "PageControl1")->setCurrentIndex(5);
    QApplication::processEvents();
    QThread::msleep(400);  // the replicates start once the spins have settled
    QApplication::processEvents();
    while (window.statsRunning()) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return save(window, directory, "stats.png");
}

// Twelve evenings, two a week from a Monday in December, each of 300 spins entered under
// IMBATTIBILE with all three pairs, then the HISTORY tab over them.
bool saveHistory(const QDir& directory) {
    QTemporaryDir folder;
    auto archive = veltrix::archive::Archive::open(
        QFile::encodeName(folder.filePath(QStringLiteral("archive.sqlite"))).toStdString(),
        [] { return 0; });
    std::mt19937 draw(7);
    std::int64_t clock = 1'764'615'600;  // Mon 1 Dec 2025, 19:00 UTC
    for (int evening = 0; evening < 12; ++evening) {
        veltrix::archive::SessionKeeper keeper([&clock] { return clock; });
        keeper.setWheel(evening % 2 == 0 ? "Baden table 3" : "live auto-roulette");
        veltrix::Table table;
        table.selectProgression(veltrix::Progression::IMBATTIBILE);
        table.setChances({true, true, true});
        veltrix::PlayLedger ledger;
        for (int spin = 0; spin < 300; ++spin) {
            clock += 40;
            table.spin(static_cast<std::int32_t>(draw() % 37));
            ledger.played(table, veltrix::SpinSource::ENTERED, clock);
        }
        if (!keeper.write(*archive, table, ledger)) return false;
        clock += (evening % 2 == 0 ? 3 : 4) * 86'400 - 300 * 40;
    }
    TForm1 window;
    window.setArchive(std::move(archive));
    // Larger than the designed window, so that the chart under the table has room to read.
    window.resize(640, 520);
    window.show();
    control<QTabWidget>(window, "PageControl1")->setCurrentIndex(6);
    QApplication::processEvents();
    return save(window, directory, "history.png");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the VELTRIX window to PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("where the PNG files go"));
    parser.addPositionalArgument(QStringLiteral("PERMANENCE"),
                                 QStringLiteral("spins for the STATS tab"),
                                 QStringLiteral("[PERMANENCE]"));
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 1 && arguments.size() != 2) parser.showHelp(2);
    const QDir directory(parser.positionalArguments().constFirst());
    if (!directory.exists() && !QDir().mkpath(directory.path())) {
        std::fprintf(stderr, "veltrix-screenshots: cannot create %s\n",
                     qPrintable(directory.path()));
        return 1;
    }

    TForm1 window;
    window.show();
    control<QCheckBox>(window, "CheckBox2")->setChecked(true);
    control<QCheckBox>(window, "CheckBox3")->setChecked(true);
    for (int n : SPINS) {
        const QByteArray key = "SpeedButton" + QByteArray::number(n == 0 ? TForm1::KEY_COUNT : n);
        control<QAbstractButton>(window, key.constData())->click();
    }

    auto* tabs = control<QTabWidget>(window, "PageControl1");
    bool written = save(window, directory, "window.png");
    tabs->setCurrentIndex(1);
    written = save(window, directory, "carnet.png") && written;
    tabs->setCurrentIndex(2);
    written = save(window, directory, "options.png") && written;
    tabs->setCurrentIndex(0);
    written =
        save(withMenuOpen(window, *control<QMenu>(window, "MenuItem1")), directory, "menu.png") &&
        written;

    // The chart wants a longer session: the same draws on every run.
    window.setDrawSeed(CHART_SEED);
    control<QSpinBox>(window, "SpinEdit1")->setValue(100);
    for (int click = 0; click < 3; ++click) control<QAbstractButton>(window, "Button2")->click();
    tabs->setCurrentIndex(3);
    written = save(window, directory, "chart.png") && written;

    // The study at the tab's start values, with the seed veltrix --seed=42 gives it, the
    // d'Alembert and the martingale ticked beside flat.
    control<QAction>(window, "RiskTickDalembert")->setChecked(true);
    control<QAction>(window, "RiskTickMartingale")->setChecked(true);
    control<QCheckBox>(window, "CheckBox2")->setChecked(false);
    control<QCheckBox>(window, "CheckBox3")->setChecked(false);
    window.setDrawSeed(RISK_SEED);
    tabs->setCurrentIndex(4);
    control<QAbstractButton>(window, "RiskRun")->click();
    while (window.riskRunning()) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    written = save(window, directory, "risk.png") && written;
    written = saveHistory(directory) && written;
    if (arguments.size() == 2) written = saveStats(arguments[1], directory) && written;
    return written ? 0 : 1;
}
