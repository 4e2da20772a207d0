#include "rout.h"

namespace veltrix {

namespace {

constexpr std::array<std::int32_t, 18> RED_NUMBERS{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                   19, 21, 23, 25, 27, 30, 32, 34, 36};
constexpr std::array<std::int32_t, 18> BLACK_NUMBERS{2,  4,  6,  8,  10, 11, 13, 15, 17,
                                                     20, 22, 24, 26, 28, 29, 31, 33, 35};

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
        colourOf_[static_cast<std::size_t>(BLACK_NUMBERS[i])] = 'N';
    }
    GETCNCL();
}

void Rout::SETTBRR() {
    for (std::size_t i = 0; i < RED_NUMBERS.size(); ++i) {
        TBRR_[i] = RED_NUMBERS[i];
        colourOf_[static_cast<std::size_t>(RED_NUMBERS[i])] = 'R';
    }
    GETCNCL();
}

void Rout::SETALL(std::int32_t NUM) {
    if (NUM < 1 || NUM > WHEEL_MAX) return;
    SETCN();
    history_[slot(CN)] = Entry{};  // the ring slot may hold a spin that has just rolled out
    SETRNX(NUM);
    SETPMX(NUM);
    SETOEX(NUM);
    SETDOZZINE(NUM);
    SETCOONNE(NUM);
}

void Rout::SETRNX(std::int32_t NUM) {
    set(Label::RN, colourOf_[static_cast<std::size_t>(NUM)]);
}

// The steps below run for 1..36 only (SETALL filters), so each label is a plain expression of
// the number: no chain of tests to mispredict on random spins.
void Rout::SETPMX(std::int32_t NUM) {
    set(Label::PM, NUM <= 18 ? 'M' : 'P');
}

void Rout::SETOEX(std::int32_t NUM) {
    set(Label::OE, NUM % 2 > 0 ? 'O' : 'E');
}

void Rout::SETDOZZINE(std::int32_t N) {
    SETDOZZ(static_cast<char>('1' + (N - 1) / 12));  // 1..12, 13..24, 25..36
}

void Rout::SETCOONNE(std::int32_t N) {
    SETCOL(static_cast<char>('1' + (N - 1) % 3));  // 1, 4, ... is the first column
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
