// The window's journal: started once the window is up, after the offer to restore the journal
// a crashed window left. Open begins it anew (unit1_files.cpp), a clean EXIT removes it.
#include <utility>

#include "unit1.h"
#include "window_journal.h"

void TForm1::startJournal() {
    journal_ = std::make_unique<veltrix::window::WindowJournal>(*this);
    if (std::unique_ptr<veltrix::Table> restored = journal_->offerRestore()) {
        // The views read the old session until showSession points them at the restored one.
        const std::unique_ptr<veltrix::Table> previous = std::exchange(table_, std::move(restored));
        showSettings();
        showSession(false);
        updateSeedTip();
    }
    journal_->begin(*table_);
}
