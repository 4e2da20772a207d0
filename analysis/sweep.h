#pragma once
// A sweep: the same events under every progression and track-bar setting, to compare them.
// Each setting runs the events on a table of its own, block by block, counting with the same
// ReplaySummary as --summary; the results become a CSV table, a Markdown table of the totals
// best first, and the order of the settings by their net result.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "balance_series.h"
#include "obibase.h"
#include "replay_summary.h"
#include "spin_cycle.h"
#include "table.h"
#include "table_event.h"
#include "table_settings.h"

namespace veltrix::analysis {

inline constexpr std::string_view SWEEP_CSV_HEADER =
    "progression,rid,pair,spins,bets,won,lost,zeros_on_bet,turnover,net,net_pct,lowest_balance,"
    "largest_stake,banked_all_cycles,stop_loss_alerts,stop_win_alerts\n";

// One setting of the sweep.
struct SweepSetting {
    Progression progression = Progression::IMBATTIBILE;
    std::int32_t rid = 1;
};

// What every setting of a sweep shares.
struct SweepPlan {
    TableSettings settings;  // all but the track bar, which is the setting's
    Table::WhenFull whenFull = Table::WhenFull::REFUSE;
    bool netSeries = false;  // keep each setting's net result after every spin, for a chart
};

struct SweepResult {
    SweepSetting setting;
    ReplaySummary figures;
    std::optional<NetSeries> net;  // all pairs summed, after every spin; with netSeries only
};

// A setting's table and figures, carried from one block of events to the next. The events
// must not fill the carnet of a table that refuses a full one: the caller checks them first.
class SweepRun {
  public:
    SweepRun(const SweepPlan& plan, SweepSetting setting);
    // The view keeps references into the run.
    SweepRun(const SweepRun&) = delete;
    SweepRun& operator=(const SweepRun&) = delete;

    void run(std::span<const TableEvent> events);
    SweepResult& result() { return result_; }

  private:
    // What a setting's spins show, counted off the engine: no carnet row is built, no alert
    // text.
    class View final : public SpinView {
      public:
        View(const Table& table, SweepResult& result)
            : SpinView(NO_ROW), table_(table), result_(result) {}
        void spinEntered(std::int32_t n) override;
        void stopAlert(const StopAlert& alert) override { result_.figures.alertRaised(alert); }
        void carnetResetWhenFull() override { result_.figures.resetApplied(true); }

      private:
        const Table& table_;
        SweepResult& result_;
    };

    SweepResult result_;
    Table table_;
    View view_;
};

// One setting over the events, on a table of its own.
SweepResult runSweepSetting(const SweepPlan& plan, SweepSetting setting,
                            std::span<const TableEvent> events);

// The CSV: SWEEP_CSV_HEADER, then per setting a row per pair and a total row.
std::string sweepCsv(const std::vector<SweepResult>& results);
// The total rows as a Markdown table, best total net result first.
std::string sweepMarkdown(const std::vector<SweepResult>& results);
// The settings by total net result, best first; equal results keep the order of the rows.
std::vector<std::size_t> bestFirst(const std::vector<SweepResult>& results);
// The net result of all three pairs.
Amount totalNet(const ReplaySummary& figures);
// The progression's word, as the tables write it and --progression takes it: "imbattibile".
std::string_view progressionName(Progression progression);
// "imbattibile rid 3".
std::string settingName(const SweepSetting& setting);

}  // namespace veltrix::analysis
