#pragma once
/*
 * TForm1: the VELTRIX window. Every spin takes one road through it:
 *
 *   number key / RND --> SETTEXT(n) --> core spin cycle (runSpin) --> ledgers
 *                                            |
 *       +---------------+-----------------+--+--------------+---------------------+
 *       v               v                 v                 v                     v
 *   spin list      history lists      carnet row       stake boxes           stop alerts
 *   (Memo1)       (Memo3..Memo5)   (SETTABEL, grid)    (SETMISES)        (STOPLOSE, STOPWIN)
 *
 * The window decides no bet: it reads its settings from the controls, hands the number to
 * the core, and shows what the core reports, in the core's order.
 */

#include <QColor>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "advice.h"
#include "carnet.h"
#include "engine.h"
#include "table_settings.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace veltrix::window {
class CarnetColumns;
class CarnetModel;
class FittedLineEdit;
}  // namespace veltrix::window

class TForm1 final : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int KEY_COUNT = 37;      // SpeedButton1..36 enter 1..36, SpeedButton37 zero
    static constexpr int CLIENT_WIDTH = 431;  // below the menu bar
    static constexpr int CLIENT_HEIGHT = 223;

    // The clock reading that seeds each "RND" run; replaceable so a run can be repeated.
    using SeedSource = std::function<std::uint64_t()>;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // One spin n (0..36) through the whole cycle. Returns false when the carnet is full and the
    // spin was refused (the player is told). Throws std::out_of_range for any other n.
    bool SETTEXT(std::int32_t n);

    // The stake boxes: all idle ("0" on green), or one lit with PUNTA (on yellow).
    void CLTEXTSE();
    void MISECHS(std::int32_t selector);
    void SETPUNTA(veltrix::Amount value) { PUNTA = value; }
    veltrix::Amount GETPUNTA() const { return PUNTA; }
    QString GETSPUNTA() const;

    // The carnet's heading row.
    void SETHEAD();

    const veltrix::Engine& engine() const { return engine_; }
    const veltrix::window::CarnetModel& carnet() const { return *carnet_; }
    veltrix::window::CarnetColumns& carnetColumns() { return *carnetColumns_; }
    void setSeedSource(SeedSource source);

    inline static const QColor IDLE_STAKE{0x00, 0x80, 0x00};
    inline static const QColor ADVISED_STAKE{0xFF, 0xFF, 0x00};

  private slots:
    void Button1Click();
    void Button2Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void MenuItem7Click();
    void MenuItem8Click();

  private:
    class SpinDisplay;

    // The window description: every control with its place, size, colours and start value.
    void createMenu();
    void createTableTab();
    void createKeys();
    void createCarnetTab();
    void createOptionsTab();
    void FormCreate();

    veltrix::TableSettings tableSettings() const;
    void SETMEMOS(const veltrix::HistoryLines& lines);
    void SETTABEL(const veltrix::CarnetRow& row);
    void SETMISES(const veltrix::StakeBoxes& boxes);
    void STOPLOSE(std::string_view message);
    void STOPWIN(std::string_view message);
    void showMessage(const QString& text);
    QLineEdit* stakeBox(std::int32_t selector) const;

    veltrix::Engine engine_;
    veltrix::Amount PUNTA = 0;  // the stake being shown
    SeedSource seedSource_;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPlainTextEdit* Memo4 = nullptr;
    QPlainTextEdit* Memo5 = nullptr;
    std::array<QToolButton*, KEY_COUNT> SpeedButtons{};
    std::array<veltrix::window::FittedLineEdit*, veltrix::StakeBoxes::COUNT>
        stakeBoxes_{};  // Edit7..Edit12
    QSpinBox* SpinEdit1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;
    QSpinBox* SpinEdit4 = nullptr;  // the table maximum
    QSlider* TITrackBar1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* CheckGroup1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QTableView* StringGrid1 = nullptr;
    veltrix::window::CarnetModel* carnet_ = nullptr;
    std::unique_ptr<veltrix::window::CarnetColumns> carnetColumns_;
    QMenu* MenuItem1 = nullptr;
    QMenu* MenuItem6 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem5 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem8 = nullptr;
};
