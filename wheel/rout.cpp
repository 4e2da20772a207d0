#include "rout.h"

#include <algorithm>

namespace veltrix {

namespace {

constexpr auto COLOUR = static_cast<std::size_t>(Label::RN);

constexpr std::array<std::string_view, 3> DOZEN_LABELS{"D1", "D2", "D3"};
constexpr std::array<std::string_view, 3> COLUMN_LABELS{"C1", "C2", "C3"};

std::string_view letterText(char code) {
    switch (code) {
        case 'R':
            return "R";
        case 'N':
            return "N";
        case 'M':
            return "M";
        case 'P':
            return "P";
        case 'O':
            return "O";
        case 'E':
            return "E";
        default:
            return {};
    }
}

std::string_view labelText(char code, const std::array<std::string_view, 3>& texts) {
    return code >= '1' && code <= '3' ? texts[static_cast<std::size_t>(code - '1')]
                                      : std::string_view{};
}

}  // namespace

void Rout::SETTBNN() {
    for (std::size_t i = 0; i < BLACK_NUMBERS.size(); ++i) {
        TBNN_[i] = BLACK_NUMBERS[i];
        labelsOf_[static_cast<std::size_t>(BLACK_NUMBERS[i])][COLOUR] = 'N';
    }
    SETCNCL();
}

void Rout::SETTBRR() {
    for (std::size_t i = 0; i < RED_NUMBERS.size(); ++i) {
        TBRR_[i] = RED_NUMBERS[i];
        labelsOf_[static_cast<std::size_t>(RED_NUMBERS[i])][COLOUR] = 'R';
    }
    SETCNCL();
}

Rout::Rout(const Rout& other)
    : CN(other.CN),
      TBRR_(other.TBRR_),
      TBNN_(other.TBNN_),
      labelsOf_(other.labelsOf_),
      runs_(other.runs_),
      latest_(other.latest_) {
    // Index IX lives in slot IX - 1 until the ring wraps: the first min(CN, capacity) slots.
    const auto reachable = static_cast<std::size_t>(std::min(CN, HISTORY_CAPACITY));
    std::copy_n(other.history_.begin(), reachable, history_.begin());
}

void Rout::SETALL(std::int32_t NUM) {
    if (NUM < 1 || NUM > WHEEL_MAX) return;
    const Entry& labels = labelsOf_[static_cast<std::size_t>(NUM)];
    // Compared with latest_ where it lies, before it is overwritten: a copy of it first went
    // through the stack (3 to 4 instructions a spin).
    for (std::size_t label = 0; label < PAIR_LABELS; ++label)
        runs_[label] = labels[label] == latest_[label] ? runs_[label] + 1 : 1;
    SETCN();
    history_[slot(CN)] = labels;  // also clears a spin that has just rolled out of the ring
    latest_ = labels;
}

std::string_view Rout::text(Label label, std::int64_t IX) const {
    const char stored = code(label, IX);
    switch (label) {
        case Label::DOZZ:
            return labelText(stored, DOZEN_LABELS);
        case Label::COL:
            return labelText(stored, COLUMN_LABELS);
        default:
            return letterText(stored);
    }
}

}  // namespace veltrix
