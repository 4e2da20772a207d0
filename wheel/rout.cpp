#include "rout.h"

namespace veltrix {

namespace {

constexpr std::array<std::int32_t, 18> RED_NUMBERS{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                                   19, 21, 23, 25, 27, 30, 32, 34, 36};
constexpr std::array<std::int32_t, 18> BLACK_NUMBERS{2,  4,  6,  8,  10, 11, 13, 15, 17,
                                                     20, 22, 24, 26, 28, 29, 31, 33, 35};

constexpr std::array<std::string_view, 3> DOZEN_LABELS{"D1", "D2", "D3"};
constexpr std::array<std::string_view, 3> COLUMN_LABELS{"C1", "C2", "C3"};

// The stored letter codes are the letters themselves; dozens and columns store '1'..'3'.
std::string_view letter(char code) {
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

std::string_view label(char code, const std::array<std::string_view, 3>& texts) {
    return code >= '1' && code <= '3' ? texts[static_cast<std::size_t>(code - '1')]
                                      : std::string_view{};
}

}  // namespace

void Rout::SETTBNN() {
    for (std::size_t i = 0; i < BLACK_NUMBERS.size(); ++i) TBNN_[i] = BLACK_NUMBERS[i];
    GETCNCL();
}

void Rout::SETTBRR() {
    for (std::size_t i = 0; i < RED_NUMBERS.size(); ++i) TBRR_[i] = RED_NUMBERS[i];
    GETCNCL();
}

void Rout::SETALL(std::int32_t NUM) {
    if (NUM < 1 || NUM > WHEEL_MAX) return;
    SETCN();
    latest() = Entry{};  // the ring slot may hold a spin that has just rolled out
    SETRNX(NUM);
    SETPMX(NUM);
    SETOEX(NUM);
    SETDOZZINE(NUM);
    SETCOONNE(NUM);
}

void Rout::SETRNX(std::int32_t NUM) {
    for (std::size_t i = 0; i < 18; ++i) {
        if (TBNN_[i] == NUM) latest().rn = 'N';
        if (TBRR_[i] == NUM) latest().rn = 'R';
    }
}

void Rout::SETPMX(std::int32_t NUM) {
    if (NUM >= 1 && NUM <= 18) latest().pm = 'M';
    if (NUM > 18) latest().pm = 'P';
}

void Rout::SETOEX(std::int32_t NUM) {
    latest().oe = NUM % 2 > 0 ? 'O' : 'E';
}

void Rout::SETDOZZINE(std::int32_t N) {
    if (N >= 1 && N <= 12) SETDOZZ('1');
    if (N >= 13 && N <= 24) SETDOZZ('2');
    if (N >= 25 && N <= 36) SETDOZZ('3');
}

void Rout::SETCOONNE(std::int32_t N) {
    switch (N % 3) {
        case 1:
            SETCOL('1');
            break;
        case 2:
            SETCOL('2');
            break;
        default:
            SETCOL('3');
            break;
    }
}

const Rout::Entry* Rout::at(std::int64_t IX) const {
    if (IX < 1 || IX > CN || IX <= CN - HISTORY_CAPACITY) return nullptr;
    return &history_[static_cast<std::size_t>((IX - 1) % HISTORY_CAPACITY)];
}

std::string_view Rout::GETRNX(std::int64_t IX) const {
    const Entry* e = at(IX);
    return e ? letter(e->rn) : std::string_view{};
}

std::string_view Rout::GETPMX(std::int64_t IX) const {
    const Entry* e = at(IX);
    return e ? letter(e->pm) : std::string_view{};
}

std::string_view Rout::GETOEX(std::int64_t IX) const {
    const Entry* e = at(IX);
    return e ? letter(e->oe) : std::string_view{};
}

std::string_view Rout::GETDOZZ(std::int64_t IX) const {
    const Entry* e = at(IX);
    return e ? label(e->dozz, DOZEN_LABELS) : std::string_view{};
}

std::string_view Rout::GETCOL(std::int64_t IX) const {
    const Entry* e = at(IX);
    return e ? label(e->col, COLUMN_LABELS) : std::string_view{};
}

}  // namespace veltrix
