#include "unit1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>

#include <chrono>
#include <random>

#include "carnet_columns.h"
#include "carnet_model.h"
#include "chance_family.h"
#include "menu_icons.h"
#include "number_fit.h"
#include "spin_cycle.h"
#include "web_site.h"
#include "window_fonts.h"

using namespace veltrix::window;

namespace {

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A stake box's text, then its background.
void showStake(QLineEdit* box, const QString& text, const QColor& background) {
    box->setText(text);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    box->setPalette(palette);
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

// What the core's spin cycle shows, and where: the window's side of runSpin.
class TForm1::SpinDisplay final : public veltrix::SpinView {
  public:
    explicit SpinDisplay(TForm1& form) : form_(form) {}

    void spinEntered(std::int32_t n) override { form_.Memo1->appendPlainText(numberText(n)); }
    void historyExtended(const veltrix::HistoryLines& lines) override { form_.SETMEMOS(lines); }
    void carnetRowAdded(const veltrix::CarnetRow& row) override { form_.SETTABEL(row); }
    void stakesShown(const veltrix::StakeBoxes& boxes) override { form_.SETMISES(boxes); }
    void stopAlert(const veltrix::StopAlert& alert) override {
        if (alert.kind == veltrix::StopAlert::Kind::STOP_LOSE) {
            form_.STOPLOSE(alert.message);
        } else {
            form_.STOPWIN(alert.message);
        }
    }

  private:
    TForm1& form_;
};

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), seedSource_(clockSeed) {
    setWindowTitle(QStringLiteral("VELTRIX"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowIcon(applicationIcon());
    setFont(windowFont());

    createMenu();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);
    TabSheet1 = new QWidget();
    TabSheet2 = new QWidget();
    TabSheet3 = new QWidget();
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Table"));
    PageControl1->addTab(TabSheet2, QStringLiteral("CARNET"));
    PageControl1->addTab(TabSheet3, QStringLiteral("options"));
    createTableTab();
    createCarnetTab();
    createOptionsTab();
    PageControl1->setCurrentWidget(TabSheet1);

    move(529, 150);
    resize(CLIENT_WIDTH, CLIENT_HEIGHT + menuBar()->sizeHint().height());
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // The wheel tables are filled by the engine's own start-up.
    CLTEXTSE();
    SETHEAD();
    Memo2->hide();
    Button1->hide();
    MenuItem8->setChecked(true);
    engine_.selectProgression(veltrix::Progression::MARTINGALA);  // the track bar stays at 1
}

void TForm1::setSeedSource(SeedSource source) {
    seedSource_ = std::move(source);
}

// ---- The spin cycle --------------------------------------------------------------------------

bool TForm1::SETTEXT(std::int32_t n) {
    SpinDisplay display(*this);
    if (veltrix::runSpin(engine_, n, tableSettings(), display) == veltrix::SpinOutcome::ACCEPTED) {
        return true;
    }
    showMessage(tr("The carnet is full: it holds %1 spins.\n"
                   "\"RESET\" in the OPTIONS menu starts a new carnet.")
                    .arg(veltrix::Engine::CARNET_CAPACITY));
    return false;
}

veltrix::TableSettings TForm1::tableSettings() const {
    veltrix::TableSettings settings;
    settings.rid = TITrackBar1->value();
    settings.chances = {CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()};
    settings.stopLoss = SpinEdit2->value();
    settings.stopWin = SpinEdit3->value();
    settings.tableMax = SpinEdit4->value();
    return settings;
}

void TForm1::SETMEMOS(const veltrix::HistoryLines& lines) {
    const std::array<QPlainTextEdit*, veltrix::CHANCE_PAIRS> lists{Memo3, Memo4, Memo5};
    for (std::size_t pair = 0; pair < lists.size(); ++pair) {
        if (!lines[pair].empty()) lists[pair]->appendPlainText(latin1(lines[pair]));
    }
}

void TForm1::SETTABEL(const veltrix::CarnetRow& row) {
    carnet_->appendRow(row);
    carnetColumns_->fitRow(row);
}

void TForm1::SETHEAD() {
    carnet_->setHeadings(veltrix::carnetHeadings());
    carnetColumns_->fitHeadings(*carnet_);
}

// ---- Stake boxes -----------------------------------------------------------------------------

QLineEdit* TForm1::stakeBox(std::int32_t selector) const {
    return stakeBoxes_[static_cast<std::size_t>(selector - veltrix::XR)];
}

void TForm1::CLTEXTSE() {
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        showStake(stakeBox(selector), QStringLiteral("0"), IDLE_STAKE);
    }
}

void TForm1::MISECHS(std::int32_t selector) {
    if (!veltrix::StakeBoxes::isSelector(selector)) return;
    showStake(stakeBox(selector), GETSPUNTA(), ADVISED_STAKE);
}

QString TForm1::GETSPUNTA() const {
    return numberText(GETPUNTA());
}

void TForm1::SETMISES(const veltrix::StakeBoxes& boxes) {
    CLTEXTSE();
    for (std::int32_t selector = veltrix::XR; selector <= veltrix::XP; ++selector) {
        const veltrix::StakeBox& box = boxes.at(selector);
        if (!box.advised) continue;
        SETPUNTA(box.stake);
        MISECHS(selector);
    }
}

// ---- Alerts ----------------------------------------------------------------------------------

void TForm1::STOPLOSE(std::string_view message) {
    showMessage(latin1(message));
}

void TForm1::STOPWIN(std::string_view message) {
    showMessage(latin1(message));
}

void TForm1::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, windowTitle(), text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("VeltrixMessage"));
    box.exec();
}

// ---- Buttons ---------------------------------------------------------------------------------

void TForm1::Button2Click() {
    const std::uint64_t seed = seedSource_();
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    std::mt19937 generator(sequence);
    std::uniform_int_distribution<std::int32_t> wheel(0, veltrix::WHEEL_MAX);
    const int count = SpinEdit1->value();
    for (int i = 0; i < count; ++i) {
        if (!SETTEXT(wheel(generator))) break;  // a full carnet ends the run after one message
    }
}

void TForm1::Button1Click() {
    const veltrix::Rout& wheel = engine_.wheel();
    const std::int64_t latest = wheel.GETCN();
    // Memo2 holds one empty line from the start: each line goes below the last one.
    QTextCursor end(Memo2->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QLatin1Char('\n') + latin1(wheel.GETCOL(latest)) + QStringLiteral(" test  ") +
                   latin1(wheel.GETDOZZ(latest)));
}

// ---- Menu ------------------------------------------------------------------------------------

void TForm1::MenuItem3Click() {
    const BrowserLaunch launch = browserLaunch(webSiteAddress());
    const QString error = startBrowser(launch);
    if (error.isEmpty()) return;
    QMessageBox::critical(this, windowTitle(),
                          tr("The web browser could not be started.\n\nCommand line: %1\nError: %2")
                              .arg(launch.commandLine(), error));
}

void TForm1::MenuItem4Click() {
    carnet_->clearRows();
    carnetColumns_->reset(*carnet_);
    engine_.RESET();  // YT, the ledger counts and the banked totals
    CLTEXTSE();
}

void TForm1::MenuItem5Click() {
    close();
}

void TForm1::MenuItem7Click() {
    MenuItem8->setChecked(false);
    MenuItem7->setChecked(true);
    TITrackBar1->setValue(engine_.selectProgression(veltrix::Progression::IMBATTIBILE));
}

void TForm1::MenuItem8Click() {
    MenuItem7->setChecked(false);
    MenuItem8->setChecked(true);
    TITrackBar1->setValue(engine_.selectProgression(veltrix::Progression::MARTINGALA));
}
