// A VELTRIX window run for archive_kill_test to kill: `archive_crash_child ARCHIVE SPINS`
// starts the window with its journal and the archive at ARCHIVE, as the program does, and
// enters SPINS spins with the number keys, a few milliseconds apart so that the archive's beat
// comes between them. After each spin has reached the carnet grid it writes the number of spins
// shown to standard output, unbuffered, so the test knows what the player had seen when killed.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QThread>

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "archive.h"
#include "carnet/carnet_model.h"
#include "crash_child.h"
#include "form/unit1.h"

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    const std::string archive = argv[1];
    const int spins = std::atoi(argv[2]);
    QApplication application(argc, argv);
    TForm1 form;
    form.setArchive(veltrix::archive::Archive::open(
        archive, [] { return static_cast<std::int64_t>(std::time(nullptr)); }));
    form.show();
    form.startJournal();
    int shown = 0;
    QObject::connect(&form.carnet(), &QAbstractItemModel::dataChanged,
                     [&shown] { veltrix::window::test::tellParent(std::to_string(++shown)); });
    veltrix::window::test::tellParent("ready");
    for (int spin = 0; spin < spins; ++spin) {
        const int n = 1 + (spin * 7) % 36;
        form.findChild<QAbstractButton*>(QStringLiteral("SpeedButton%1").arg(n))->click();
        // Time for the beat now and then: the kill finds the archive behind the journal.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QThread::msleep(spin % 10 == 0 ? 80 : 1);
        }
    }
    veltrix::window::test::tellParent("done");
    ::pause();  // the test kills it
    return 0;
}
