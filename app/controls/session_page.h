#pragma once
// A tab of the window: a page that owns its controls, their scaling, their tab order and their
// accessible names, and reads the session through its Table. The window tells every page the
// same few things, in the same order, so a new tab touches the window in one place, and so do
// the settings it keeps.

#include <QWidget>

#include <vector>

#include "carnet.h"
#include "settings/kept_settings.h"
#include "table.h"
#include "table_settings.h"

namespace veltrix::window {

// A page keeps no settings unless it says so (settings/kept_settings.h): a control the window's
// design names starts as the design says, every run.
class SessionPage : public QWidget, public KeptSettings {
    Q_OBJECT

  public:
    using QWidget::QWidget;

    // The session the page reads from now on: everything anew. The window points its pages at
    // a new session after Open or a restore.
    virtual void setTable(const Table* table) = 0;
    // A spin was recorded and its carnet row written.
    virtual void spinAdded(const CarnetRow& row) { (void)row; }
    // The session's spins changed: undo or redo (`sameSession`, only their end changed), or
    // the page was just pointed at another session.
    virtual void sessionShown(bool sameSession) { (void)sameSession; }
    // The settings as the session holds them, shown without handing them back.
    virtual void settingsShown(const TableSettings& settings) { (void)settings; }
    // RESET restarted the ledgers and the carnet.
    virtual void carnetReset() {}

    // The controls Tab goes through, in order; the window joins the pages' lists.
    virtual std::vector<QWidget*> tabChain() const = 0;
    // Where the keys go first when the page is shown.
    virtual QWidget* firstFocus() const = 0;
};

}  // namespace veltrix::window
