#pragma once
// Every colour the window paints, by what it paints. The table's own colours come from the
// design: the teal felt, the green band, the red and black fields, the yellow of an advised
// stake. Each text colour reads at 4.5:1 or more on the background it is drawn on.

#include <QColor>

#include <array>

namespace veltrix::window::palette {

inline const QColor WHITE{0xFF, 0xFF, 0xFF};
inline const QColor BLACK{0x00, 0x00, 0x00};
// The yellow of an advised stake, of the spin list and of the focus ring.
inline const QColor YELLOW{0xFF, 0xFF, 0x00};

// The table.
inline const QColor FELT{0x00, 0x80, 0x80};  // the felt and the line under it
inline const QColor BAND{0x00, 0x80, 0x00};  // the even-money band
inline const QColor FIELD_RED{0xFF, 0x00, 0x00};
// The black field takes the desktop background colour, which has no portable equivalent;
// black is what it shows on the default desktop and what the field stands for.
inline const QColor FIELD_BLACK = BLACK;
inline const QColor RND_COUNT{0x00, 0xFF, 0x00};  // the box of spins RND draws
inline const QColor SPIN_LIST = YELLOW;

// The stake boxes: green idle, yellow advised.
inline const QColor IDLE_STAKE = BAND;
inline const QColor IDLE_STAKE_TEXT = WHITE;
inline const QColor ADVISED_STAKE = YELLOW;
inline const QColor ADVISED_STAKE_TEXT = BLACK;

// The number keys.
inline const QColor KEY_RED{0xED, 0x1C, 0x24};
inline const QColor KEY_BLACK = BLACK;
inline const QColor KEY_GREEN{0x22, 0xB1, 0x4C};
inline const QColor KEY_DIGITS = YELLOW;

// The carnet grid.
inline const QColor CARNET_CELL{0xFD, 0xE9, 0xC4};       // data rows 1, 3, 5, ...
inline const QColor CARNET_ALTERNATE{0xD9, 0xD9, 0xFF};  // data rows 2, 4, 6, ...
inline const QColor CARNET_FIXED{0x8F, 0xC0, 0x9F};      // heading row, number column
inline const QColor CARNET_RULE{0x6F, 0x9A, 0x7E};       // the lines between headings

// The charts: the CHART tab's series, and the RISK tab's plans. The system's net result is
// drawn in the colour of the chart's net result; flat in a blue that reads through it.
inline const QColor CHART_BACKGROUND = WHITE;
inline const QColor BALANCE{0xC0, 0x39, 0x2B};
inline const QColor GAIN{0x1E, 0x84, 0x49};
inline const QColor NET{0x7D, 0x3C, 0x98};
inline const QColor RESET_MARK{0x7F, 0x8C, 0x8D};
inline const QColor SYSTEM_PLAN = NET;
inline const QColor FLAT_PLAN{0x1F, 0x6F, 0xA8};
// The stake plans in their order (system, flat, martingale, dalembert, fibonacci, labouchere,
// paroli, oscar, 1326): each heading reads on the page and each outline on the chart's white.
inline const std::array<QColor, 9> PLANS{SYSTEM_PLAN,
                                         FLAT_PLAN,
                                         QColor{0xB0, 0x3A, 0x2E},
                                         QColor{0x1E, 0x7A, 0x46},
                                         QColor{0x9C, 0x4F, 0x14},
                                         QColor{0x00, 0x6E, 0x6E},
                                         QColor{0x70, 0x58, 0x00},
                                         QColor{0xC2, 0x18, 0x5B},
                                         QColor{0x45, 0x4F, 0xA0}};
inline const QColor AXIS_TEXT = BLACK;
inline const QColor GRID_LINE{Qt::lightGray};
inline const QColor QUIET_TEXT{Qt::darkGray};  // "no spins yet", "no study yet"
inline const QColor BIN_EDGE{Qt::gray};
// The HISTORY chart: the real net result in the chart's net colour, the law's expected line and
// its band in a blue that the net line reads through.
inline const QColor HISTORY_EXPECTED = FLAT_PLAN;
inline const QColor HISTORY_BAND{0xD6, 0xE6, 0xF5};

// The STATS tab: each count shaded from cold (fewer than expected) through even to hot (more),
// in tints light enough that black figures read on every shade; the sleepers' ring.
inline const QColor STATS_COLD{0x9E, 0xC5, 0xFE};
inline const QColor STATS_EVEN{0xF4, 0xF4, 0xF4};
inline const QColor STATS_HOT{0xFF, 0xA8, 0x80};
inline const QColor STATS_FIGURE = BLACK;
inline const QColor SLEEPER_RING{0x6A, 0x1B, 0x9A};
// A number's chip: the wheel's colours, deep enough for white digits.
inline const QColor STATS_CHIP_RED{0xB0, 0x10, 0x18};
inline const QColor STATS_CHIP_BLACK = BLACK;
inline const QColor STATS_CHIP_GREEN{0x13, 0x6B, 0x2E};
inline const QColor STATS_CHIP_TEXT = WHITE;
// The focus ring: the yellow of the advised stakes inside the black of the black field.
inline const QColor RING_BAND = YELLOW;
inline const QColor RING_LINE = BLACK;

}  // namespace veltrix::window::palette
