/*
 * Shows the archived sessions as a table and a chart, and turns clicks and keys into requests.
 * read() copies the session list into sessions_, and the table's rows are built from that copy and
 * refer to it by index, so the two must be replaced together. setView() only regroups the copy,
 * without going back to the archive. The commands start from the current selection: opening and
 * deleting leave as signals, while an export gathers its sessions and passes them to a replaceable
 * writer. updateCommands() has to follow whatever changes the list, the view or the selection.
 */
#include "history/history_page.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/qt_strings.h"
#include "history/history_chart.h"
#include "history/history_model.h"
#include "look/fonts.h"
#include "statement.h"

namespace veltrix::window {

namespace {

constexpr int CELL_PADDING = 8;  // a cell's text and the lines either side of it

}  // namespace

HistoryPage::HistoryPage(QWidget* parent) : SessionPage(parent) {
    setObjectName(QStringLiteral("TabSheet7"));
    setFont(statsCellFont());
    createControls();
    updateCommands();
}

HistoryPage::~HistoryPage() = default;

void HistoryPage::createControls() {
    viewChoice_ = new QComboBox(this);
    viewChoice_->setObjectName(QStringLiteral("HistoryView"));
    // The entries must stand in the order of HistoryView's values, since setView() and the handler
    // below cast between the index and the enum.
    viewChoice_->addItems({tr("sessions"), tr("weeks"), tr("months")});
    viewChoice_->setAccessibleName(tr("show"));
    viewChoice_->view()->setAccessibleName(tr("show"));
    viewChoice_->setToolTip(
        tr("Each session, or the totals of each ISO week (Monday first) "
           "or month, in local time"));
    // Connected after the entries are added: filling an empty combo box already changes its index,
    // and setView() would then run before model_ and tableView_ exist.
    connect(viewChoice_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setView(static_cast<HistoryView>(index)); });

    const auto button = [this](const QString& text, const char* name, const QString& tip) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setToolTip(tip);
        made->setAccessibleDescription(tip);
        return made;
    };
    openButton_ = button(tr("Open"), "HistoryOpen",
                         tr("Open the session selected as a saved session (Enter)"));
    deleteButton_ = button(tr("Delete"), "HistoryDelete", tr("Delete the session selected"));
    deleteAllButton_ =
        button(tr("Delete all"), "HistoryDeleteAll", tr("Delete every session played"));
    exportButton_ = button(tr("Export..."), "HistoryExport",
                           tr("A statement of the period selected, or of every row shown, as "
                              "CSV or Markdown"));
    openButton_->setAccessibleName(tr("open session"));
    deleteButton_->setAccessibleName(tr("delete session"));
    deleteAllButton_->setAccessibleName(tr("delete all sessions"));
    exportButton_->setAccessibleName(tr("export statement"));
    connect(openButton_, &QPushButton::clicked, this, &HistoryPage::openClick);
    connect(deleteButton_, &QPushButton::clicked, this, &HistoryPage::deleteClick);
    connect(deleteAllButton_, &QPushButton::clicked, this, &HistoryPage::deleteAllClick);
    connect(exportButton_, &QPushButton::clicked, this, &HistoryPage::exportClick);

    model_ = new HistoryModel(this);
    tableView_ = new QTableView(this);
    tableView_->setObjectName(QStringLiteral("HistoryTable"));
    tableView_->setAccessibleName(tr("sessions archived"));
    tableView_->setModel(model_);
    tableView_->setToolTip(tr("Every figure is as if every advised bet was placed."));
    tableView_->setAccessibleDescription(tableView_->toolTip());
    // Numbers in the narrow face, each column as wide as its widest text: whole at any size,
    // the table scrolling sideways rather than cutting one.
    tableView_->setFont(narrowOf(statsCellFont()));
    tableView_->horizontalHeader()->setFont(narrowOf(statsCellFont()));
    tableView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView_->verticalHeader()->hide();
    tableView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row heights are fixed from the font rather than measured from the contents, so a long table
    // needs no measuring of each row.
    tableView_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tableView_->font()).height() +
                                                        2);
    tableView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView_->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_->setTabKeyNavigation(false);
    tableView_->setWordWrap(false);
    tableView_->installEventFilter(this);
    connect(tableView_, &QTableView::doubleClicked, this, &HistoryPage::openClick);
    // Setting a model gives the view a new selection model, so this connection has to come after
    // setModel().
    connect(tableView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &HistoryPage::updateCommands);

    chart_ = new HistoryChart(this);
    chart_->setObjectName(QStringLiteral("HistoryChart"));
    chart_->setAccessibleName(tr("net result over the sessions"));
    chart_->setFont(narrowOf(statsCellFont()));
    noArchive_ = new QLabel(tr("No archive: the evenings are not kept. \"keep no archive\" in "
                               "OPTIONS > Preferences starts or stops it."),
                            this);
    noArchive_->setObjectName(QStringLiteral("HistoryNoArchive"));
    noArchive_->setAccessibleName(tr("no archive"));
    noArchive_->setWordWrap(true);
    noArchive_->setAlignment(Qt::AlignCenter);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(2);
    // The buttons share what the page's width leaves: the row never asks for more than the
    // smallest window has.
    viewChoice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // With their own widths ignored, the stretch factors alone divide the row: 4 + 4 x 3 = 16
    // shares, so the choice takes a quarter and each button three sixteenths.
    commands->addWidget(viewChoice_, 4);
    for (QPushButton* each : {openButton_, deleteButton_, deleteAllButton_, exportButton_}) {
        each->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        commands->addWidget(each, 3);
    }
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("HistorySplit"));
    split->setChildrenCollapsible(false);
    split->addWidget(tableView_);
    split->addWidget(chart_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    // Half each from the start: left to their size hints, the table would take nearly all.
    split->setSizes({1000, 1000});
    tableView_->setMinimumHeight(36);
    chart_->setMinimumHeight(36);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(commands);
    // The notice and the splitter share the same place: read() shows one and hides the other, and
    // a hidden widget takes no room in the layout.
    layout->addWidget(noArchive_, 1);
    layout->addWidget(split, 1);
}

void HistoryPage::setArchive(const archive::Archive* archive) {
    archive_ = archive;
    refresh();
}

// Marks the data stale before looking at visibility, so that a hidden page keeps the mark and
// showEvent() does the reading. Several changes while hidden cost one read.
void HistoryPage::refresh() {
    stale_ = true;
    if (isVisible()) read();
}

void HistoryPage::showEvent(QShowEvent* event) {
    SessionPage::showEvent(event);
    if (stale_) read();
}

void HistoryPage::read() {
    stale_ = false;
    // Taken before setRows(), because the model reset clears the table's selection. It is kept as
    // an id, not a row number, since sessions added or removed shift the rows.
    const std::int64_t selected = selectedSession();
    // Without an archive the list becomes empty, which also clears the table and the chart and
    // disables the commands that need sessions.
    sessions_ = archive_ != nullptr ? archive_->sessions() : std::vector<archive::SessionHead>{};
    noArchive_->setVisible(archive_ == nullptr);
    // The table's parent is the splitter, which took it over in addWidget(), so this hides or
    // shows the table and the chart together.
    tableView_->parentWidget()->setVisible(archive_ != nullptr);
    model_->setRows(historyRows(sessions_, view_));
    chart_->setSessions(sessions_);
    fitColumns();
    // The session selected stays selected when it is still there.
    const auto& rows = model_->rows();
    const auto kept = std::find_if(rows.begin(), rows.end(), [&](const HistoryRow& row) {
        // The test against 0 matters in the week and month views: their rows all have the id 0, so
        // with nothing selected the first period would otherwise match and become selected.
        return selected != 0 && row.id == selected;
    });
    if (kept != rows.end()) selectRow(static_cast<int>(kept - rows.begin()));
    // Called even when no row is selected again: a reset clears the selection model without
    // emitting currentRowChanged, so the buttons would keep their old state.
    updateCommands();
}

// Works from both directions. Called from code with a new view, it only moves the combo box, whose
// signal calls it again with the index already equal; that second call does the work, so the rows
// are built once. The chart is left alone because it runs over the sessions in whichever view is
// shown.
void HistoryPage::setView(HistoryView view) {
    if (viewChoice_->currentIndex() != static_cast<int>(view)) {
        viewChoice_->setCurrentIndex(static_cast<int>(view));  // comes back here
        return;
    }
    view_ = view;
    model_->setRows(historyRows(sessions_, view_));
    fitColumns();
    updateCommands();
}

// Makes two passes over the rows: the first finds the longest text of each column by character
// count, the second measures only texts at most one character shorter. With a longest text of 7
// characters, those of 6 and 7 are measured and those of 5 skipped. The heading's width is the
// lower limit, so an empty table still shows its headings. Has to run after each setRows(), as the
// sections are fixed and do not follow their contents.
void HistoryPage::fitColumns() {
    const QFontMetrics cells(tableView_->font());
    const QFontMetrics headings(tableView_->horizontalHeader()->font());
    std::array<int, HISTORY_COLUMNS> widths{};
    for (int column = 0; column < HISTORY_COLUMNS; ++column)
        widths[static_cast<std::size_t>(column)] =
            headings.horizontalAdvance(historyHeading(column));
    // The widest text of a column is the longest, give or take a glyph: measuring the longest
    // few keeps thousands of rows quick.
    std::array<qsizetype, HISTORY_COLUMNS> longest{};
    for (const HistoryRow& row : model_->rows())
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            longest[c] = std::max(longest[c], row.cells[c].size());
    for (const HistoryRow& row : model_->rows()) {
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            if (row.cells[c].size() + 1 < longest[c]) continue;
            widths[c] = std::max(widths[c], cells.horizontalAdvance(row.cells[c]));
        }
    }
    for (int column = 0; column < HISTORY_COLUMNS; ++column)
        tableView_->setColumnWidth(column, widths[static_cast<std::size_t>(column)] + CELL_PADDING);
}

std::int64_t HistoryPage::selectedSession() const {
    const QModelIndex current = tableView_->currentIndex();
    // A row can stay current after it has been deselected, so being current is not enough to count
    // as selected.
    if (!current.isValid() || !tableView_->selectionModel()->isRowSelected(current.row(), {}))
        return 0;
    return model_->rows()[static_cast<std::size_t>(current.row())].id;
}

// Sets both the selection and the current index, as selectedSession() wants the two to agree. The
// commands are updated here too, because selecting the row that is already current emits no
// currentRowChanged.
void HistoryPage::selectRow(int row) {
    tableView_->selectRow(row);
    tableView_->setCurrentIndex(model_->index(row, 0));
    updateCommands();
}

// A selected week or month has the id 0, so Open and Delete stay disabled for it, while Export
// needs just some sessions and a writer: it works with a period, a session or no selection.
void HistoryPage::updateCommands() {
    const bool any = !sessions_.empty();
    const bool session = selectedSession() != 0;
    openButton_->setEnabled(session);
    deleteButton_->setEnabled(session);
    deleteAllButton_->setEnabled(any);
    exportButton_->setEnabled(any && static_cast<bool>(writeStatement_));
    viewChoice_->setEnabled(archive_ != nullptr);
}

bool HistoryPage::confirmed(const QString& question) {
    if (confirm_) return confirm_(question);
    // Closing the box without an answer does not return Yes, so it counts as a refusal.
    return QMessageBox::question(this, window()->windowTitle(), question) == QMessageBox::Yes;
}

void HistoryPage::openClick() {
    // The button is disabled without a session, but Enter and a double click also arrive here, and
    // on a week or month they must do nothing.
    if (const std::int64_t id = selectedSession(); id != 0) emit openSession(id);
}

void HistoryPage::deleteClick() {
    // The id is held from before the question, so the session deleted is the one named in it,
    // whatever happens to the selection while the box is open.
    const std::int64_t id = selectedSession();
    if (id == 0) return;
    const QModelIndex current = tableView_->currentIndex();
    const HistoryRow& row = model_->rows()[static_cast<std::size_t>(current.row())];
    if (confirmed(tr("Delete the session of %1 on %2 from the archive? It cannot be undone.")
                      .arg(row.cells[WHEN], row.cells[WHEEL])))
        emit deleteSession(id);
}

void HistoryPage::deleteAllClick() {
    if (sessions_.empty()) return;
    // Counts sessions, not rows: with 40 sessions shown as 3 months, the question says 40.
    if (confirmed(tr("Delete all %1 sessions played from the archive? It cannot be undone.")
                      .arg(sessions_.size())))
        emit deleteAllSessions();
}

// Row entries are indices into sessions_, so this is valid only while the rows and the list come
// from the same read. A selected week with the indices {3, 4, 5} gives those three heads; with no
// selection every row contributes its own. The heads are copied out, so the result does not depend
// on later reads.
std::vector<archive::SessionHead> HistoryPage::shownSessions() const {
    std::vector<std::size_t> chosen;
    const QModelIndex current = tableView_->currentIndex();
    if (current.isValid() && tableView_->selectionModel()->isRowSelected(current.row(), {})) {
        chosen = model_->rows()[static_cast<std::size_t>(current.row())].sessions;
    } else {
        for (const HistoryRow& row : model_->rows())
            chosen.insert(chosen.end(), row.sessions.begin(), row.sessions.end());
    }
    std::sort(chosen.begin(), chosen.end());  // the archive's order: newest first
    std::vector<archive::SessionHead> heads;
    heads.reserve(chosen.size());
    for (std::size_t i : chosen) heads.push_back(sessions_[i]);
    return heads;
}

std::string HistoryPage::writeStatementFile(const std::vector<archive::SessionHead>& sessions,
                                            HistoryView view, StatementFormat format,
                                            const QString& path) {
    const std::string text = format == StatementFormat::MARKDOWN
                                 ? archive::statementMarkdown(sessions, view)
                                 : archive::statementCsv(sessions, view);
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(). The
    // order of the test below matters: after a short write commit() is not reached, and the file
    // already at the path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.commit())
        return file.errorString().toStdString();
    return {};
}

bool HistoryPage::exportStatement(const QString& path) {
    if (!writeStatement_) return false;
    // The ending alone decides, in either case: "june.MD" is Markdown, while "june.txt" or a bare
    // "june" is CSV.
    const StatementFormat format = path.endsWith(QLatin1String(".md"), Qt::CaseInsensitive)
                                       ? StatementFormat::MARKDOWN
                                       : StatementFormat::CSV;
    const std::string error = writeStatement_(shownSessions(), view_, format, path);
    if (error.empty()) return true;
    // Both texts go into one arg() call, which fills the places in a single pass, so a path that
    // itself contains "%2" is left intact.
    emit problem(tr("The statement could not be written to %1:\n%2").arg(path, utf8(error)));
    return false;
}

void HistoryPage::exportClick() {
    const QString title = tr("Export a statement");
    const QString filter = tr("CSV (*.csv);;Markdown (*.md)");
    const QString path = chooseSave_ ? chooseSave_(title, filter)
                                     : QFileDialog::getSaveFileName(this, title, QString(), filter);
    // An empty path is a cancel and ends quietly. The filter picked in the dialog is not read
    // back, so the format follows from the name.
    if (!path.isEmpty()) exportStatement(path);
}

// Takes Enter, on the main keys or the keypad, and Delete from the table before it handles them
// itself; returning true ends the event there. Other keys, such as the arrows, pass through.
bool HistoryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tableView_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            openClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            deleteClick();
            return true;
        }
    }
    return SessionPage::eventFilter(watched, event);
}

std::vector<QWidget*> HistoryPage::tabChain() const {
    // The table follows the view choice directly, ahead of the buttons placed above it, so that a
    // row can be selected before tabbing on to the commands.
    return {viewChoice_,      tableView_,    openButton_, deleteButton_,
            deleteAllButton_, exportButton_, chart_};
}

QWidget* HistoryPage::firstFocus() const {
    return tableView_;
}

}  // namespace veltrix::window
