/*
 * Puts the log book on its tab and keeps three helpers in step: the model supplies texts,
 * CarnetColumns sets widths and CarnetFollow scrolls. When a spin is added or the carnet is reset,
 * the model is synced first and the widths follow. The grid owns the model and the follower and is
 * itself a child of the page, while columns_ belongs to the page and is destroyed before the grid
 * it refers to.
 */
#include "carnet/carnet_page.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include "carnet/carnet_columns.h"
#include "carnet/carnet_follow.h"
#include "carnet/carnet_model.h"
#include "controls/designed_controls.h"
#include "look/fonts.h"
#include "look/palette.h"

namespace veltrix::window {

namespace {

constexpr int CARNET_ROW_HEIGHT = 20;
constexpr int CARNET_COLUMN_WIDTH = CarnetColumns::MINIMUM_WIDTH;

}  // namespace

CarnetPage::CarnetPage(const Table& table, QWidget* parent) : SessionPage(parent), table_(&table) {
    setObjectName(QStringLiteral("TabSheet2"));
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    carnet_ = new CarnetModel(grid_);
    grid_->setModel(carnet_);
    grid_->setFont(carnetFont());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setCornerButtonEnabled(false);
    setColour(grid_, QPalette::Base, palette::CARNET_CELL);
    for (QHeaderView* header : {grid_->horizontalHeader(), grid_->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        // Without this, the minimum that Qt derives from style and font could exceed the 20 and 35
        // pixels wanted.
        header->setMinimumSectionSize(1);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        header->setFont(carnetFont());
    }
    grid_->horizontalHeader()->setDefaultSectionSize(CARNET_COLUMN_WIDTH);
    grid_->horizontalHeader()->setFixedHeight(CARNET_ROW_HEIGHT);
    grid_->verticalHeader()->setDefaultSectionSize(CARNET_ROW_HEIGHT);
    grid_->verticalHeader()->setFixedWidth(CARNET_COLUMN_WIDTH);
    grid_->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: %3;"
                       " border: none; border-right: 1px solid %2;"
                       " border-bottom: 1px solid %2; padding-left: 2px; }"
                       " QTableCornerButton::section { background-color: %1; border: none;"
                       " border-right: 1px solid %2; border-bottom: 1px solid %2; }")
            .arg(palette::CARNET_FIXED.name(), palette::CARNET_RULE.name(), palette::BLACK.name()));
    // The grid fills its tab and follows the window, its scroll bars always in view.
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(grid_);
    // Built after the fonts, style sheet and headers are set, because it takes its measurements
    // from them; built earlier, it would measure unstyled headers.
    columns_ = std::make_unique<CarnetColumns>(*grid_);
    new CarnetFollow(*grid_, *carnet_);  // owned by the grid
    // The grid's arrows move through its cells; Tab goes on to the next control.
    grid_->setTabKeyNavigation(false);
    grid_->setAccessibleName(QStringLiteral("CARNET"));
    setTable(table_);
    showHeadings();
}

// Defaulted here because the unique_ptr needs the complete CarnetColumns, which the header merely
// declares.
CarnetPage::~CarnetPage() = default;

void CarnetPage::showHeadings() {
    carnet_->setHeadings(carnetHeadings());
    columns_->fitHeadings(*carnet_);
}

// Leaves the widths as they are; rows already in the carnet are measured in sessionShown().
void CarnetPage::setTable(const Table* table) {
    table_ = table;
    carnet_->setTable(table);
}

void CarnetPage::spinAdded(const CarnetRow& row) {
    carnet_->sync();
    columns_->fitRow(row);
}

// Every row of the open carnet measured again: undo may have dropped the row that was widest.
void CarnetPage::sessionShown(bool sameSession) {
    // setTable() announces every row itself, so the sync is made just for a table the model
    // already reads.
    if (sameSession) carnet_->sync();
    const SpinRecords& spins = table_->spins();
    // Fitting a row widens columns but does not narrow them, so the widths must drop to the
    // minimum before the rows are measured.
    columns_->reset(*carnet_);
    for (auto spin = spins.from(table_->carnetStart()); spin != spins.end(); ++spin)
        columns_->fitRow(spin->row);
}

void CarnetPage::carnetReset() {
    carnet_->sync();
    columns_->reset(*carnet_);
}

QWidget* CarnetPage::firstFocus() const {
    return grid_;
}

}  // namespace veltrix::window
