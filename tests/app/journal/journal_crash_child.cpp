// A VELTRIX window run for journal_kill_test to kill: `journal_crash_child SEED SPINS` starts
// the window and its journal as the program does, seeds the draw, and clicks RND until it has
// drawn SPINS spins. After each spin has reached the carnet grid it writes the number of spins
// shown to standard output, unbuffered, so the test knows what the player had seen when killed.

#include <QAbstractButton>
#include <QApplication>
#include <QSpinBox>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "carnet/carnet_model.h"
#include "crash_child.h"
#include "form/unit1.h"

int main(int argc, char* argv[]) {
    if (argc != 3) return 2;
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const int spins = std::atoi(argv[2]);
    QApplication application(argc, argv);
    TForm1 form;
    form.setDrawSeed(seed);
    form.show();
    form.startJournal();
    int shown = 0;
    QObject::connect(&form.carnet(), &QAbstractItemModel::dataChanged,
                     [&shown] { veltrix::window::test::tellParent(std::to_string(++shown)); });
    auto* count = form.findChild<QSpinBox*>(QStringLiteral("SpinEdit1"));
    auto* rnd = form.findChild<QAbstractButton*>(QStringLiteral("Button2"));
    veltrix::window::test::tellParent("ready");
    // RND draws at most 100 spins a click: a long run is several clicks.
    for (int left = spins; left > 0; left -= count->value()) {
        count->setValue(std::min(left, count->maximum()));
        rnd->click();
    }
    veltrix::window::test::tellParent("done");
    ::pause();  // the test kills it
    return 0;
}
