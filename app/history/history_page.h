#pragma once
// The HISTORY tab: the player's evenings as the archive keeps them. A table of the sessions,
// newest first, or their totals by ISO week or by month; a chart of the net result over the
// sessions beside the fair wheel's expected line and band; and the commands on them: Open a
// session (the window loads it), Delete one or all (each asked first), Export a statement of
// the period shown. Every figure is as if every advised bet was placed.
//
// The page only reads the archive. What changes it goes to the window by a signal, and the
// window calls refresh() once it is done; a hidden page reads nothing until it is shown.

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive.h"
#include "controls/session_page.h"
#include "history/history_rows.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace veltrix::window {

class HistoryChart;
class HistoryModel;

class HistoryPage final : public SessionPage {
    Q_OBJECT

  public:
    enum class StatementFormat { CSV, MARKDOWN };
    // Writes the statement of `sessions` (newest first), by session, week or month, to `path`:
    // the error, empty when written.
    using StatementWriter =
        std::function<std::string(const std::vector<archive::SessionHead>& sessions,
                                  HistoryView view, StatementFormat format, const QString& path)>;
    // The statement of archive/statement.h, written whole or not at all.
    static std::string writeStatementFile(const std::vector<archive::SessionHead>& sessions,
                                          HistoryView view, StatementFormat format,
                                          const QString& path);
    // Asks the player a yes-or-no question: a message box, or a test's answer.
    using Confirmer = std::function<bool(const QString& question)>;
    // Where a statement goes, empty for a cancel: a file dialog, or a test's answer.
    using SaveChooser = std::function<QString(const QString& title, const QString& filter)>;

    explicit HistoryPage(QWidget* parent = nullptr);
    ~HistoryPage() override;

    // The archive read from now on; null when there is none (the page says so). Not owned.
    void setArchive(const archive::Archive* archive);
    // The archive changed (a write, a delete, an Open): read anew now if shown, else when next
    // shown.
    void refresh();

    void setView(HistoryView view);
    HistoryView view() const { return view_; }
    const HistoryModel& model() const { return *model_; }
    const HistoryChart& chart() const { return *chart_; }
    // The id of the session selected in the table, 0 when none (or a period is shown).
    std::int64_t selectedSession() const;
    void selectRow(int row);

    void setStatementWriter(StatementWriter writer) { writeStatement_ = std::move(writer); }
    void setConfirmer(Confirmer confirm) { confirm_ = std::move(confirm); }
    void setSaveChooser(SaveChooser choose) { chooseSave_ = std::move(choose); }
    // Export without its dialog: .md is Markdown, anything else CSV; the rows as the view
    // shows them. False, the player told (problem()), when it could not be written.
    bool exportStatement(const QString& path);

    void setTable(const Table* table) override { (void)table; }
    std::vector<QWidget*> tabChain() const override;
    QWidget* firstFocus() const override;

  signals:
    void openSession(std::int64_t id);
    void deleteSession(std::int64_t id);
    void deleteAllSessions();
    void problem(const QString& text);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void read();
    void fitColumns();
    void updateCommands();
    bool confirmed(const QString& question);
    void openClick();
    void deleteClick();
    void deleteAllClick();
    void exportClick();
    // The sessions of the row selected, or of every row when none is.
    std::vector<archive::SessionHead> shownSessions() const;

    const archive::Archive* archive_ = nullptr;
    std::vector<archive::SessionHead> sessions_;  // newest first, as last read
    HistoryView view_ = HistoryView::SESSIONS;
    bool stale_ = true;
    StatementWriter writeStatement_ = writeStatementFile;
    Confirmer confirm_;
    SaveChooser chooseSave_;

    HistoryModel* model_ = nullptr;
    QComboBox* viewChoice_ = nullptr;         // HistoryView
    QPushButton* openButton_ = nullptr;       // HistoryOpen
    QPushButton* deleteButton_ = nullptr;     // HistoryDelete
    QPushButton* deleteAllButton_ = nullptr;  // HistoryDeleteAll
    QPushButton* exportButton_ = nullptr;     // HistoryExport
    QTableView* tableView_ = nullptr;         // HistoryTable
    HistoryChart* chart_ = nullptr;           // HistoryChart
    QLabel* noArchive_ = nullptr;             // HistoryNoArchive
};

}  // namespace veltrix::window
