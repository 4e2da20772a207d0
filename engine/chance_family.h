#pragma once
// The family table of the three chance systems. The systems are one implementation; this
// table is everything that tells red/black, passe/manque and even/odd apart: the letters of
// the pair, their runs, the history they read, the stake boxes, alerts and carnet heading.
// The first letter of a pair is the one tested first and listed alone in the history lists.

#include <array>
#include <cstdint>
#include <string_view>

#include "rout.h"

namespace veltrix {

// Letters and runs of red/black (mysysxx).
inline constexpr std::string_view XXN = "N", XXR = "R";
inline constexpr std::string_view XXN3 = "NNN", XXR3 = "RRR";
inline constexpr std::string_view XXN4 = "NNNN", XXR4 = "RRRR";
inline constexpr std::string_view XXN5 = "NNNNN", XXR5 = "RRRRR";
// Passe/manque (syspm).
inline constexpr std::string_view XXP = "P", XXM = "M";
inline constexpr std::string_view XXP3 = "PPP", XXM3 = "MMM";
inline constexpr std::string_view XXP4 = "PPPP", XXM4 = "MMMM";
inline constexpr std::string_view XXP5 = "PPPPP", XXM5 = "MMMMM";
// Even/odd (syseo).
inline constexpr std::string_view XXE = "E", XXO = "O";
inline constexpr std::string_view XXE3 = "EEE", XXO3 = "OOO";
inline constexpr std::string_view XXE4 = "EEEE", XXO4 = "OOOO";
inline constexpr std::string_view XXE5 = "EEEEE", XXO5 = "OOOOO";

// One side of a pair: its letter, its runs of three to five, its stake box, and its line in
// the pair's history list (the second side stands three blanks in, making two columns).
struct ChanceSide {
    std::string_view letter, run3, run4, run5;
    std::int32_t stakeBox;  // selector XR..XP
    std::string_view historyLine;
};

struct ChanceFamilyMember {
    std::string_view unit;  // the member's name, for messages and tests
    ChanceSide first, second;
    Label history;  // the wheel history it reads: RN (GETRNX), PM (GETPMX), OE (GETOEX)
    std::string_view advisedHeading;  // carnet heading of the advised-side column
    std::string_view stopLoseMessage, stopWinMessage;
};

// The side of a pair that a letter stands for; nullptr for 0 (none) or another pair's letter.
// A table pick rather than a chain of tests: letters come in at random, so tests would keep
// mispredicting. No side's letter is 0, so 0 matches neither.
constexpr const ChanceSide* sideOf(const ChanceFamilyMember& member, char letter) {
    const std::array<const ChanceSide*, 3> sides{nullptr, &member.first, &member.second};
    const std::size_t isFirst = letter == member.first.letter.front() ? 1 : 0;
    const std::size_t isSecond = letter == member.second.letter.front() ? 1 : 0;
    return sides[isFirst + 2 * isSecond];
}

enum ChancePair : std::size_t { RED_BLACK = 0, PASSE_MANQUE = 1, EVEN_ODD = 2 };
inline constexpr std::size_t CHANCE_PAIRS = 3;

inline constexpr std::array<ChanceFamilyMember, CHANCE_PAIRS> CHANCE_FAMILY{{
    {"mysysxx",
     {XXN, XXN3, XXN4, XXN5, XN, "N"},
     {XXR, XXR3, XXR4, XXR5, XR, "   R"},
     Label::RN,
     "Mrn",
     "STOP LOSE ROUGE/NOIR !!!!",
     "STOP WIN ROUGE/NOIR !!!!"},
    {"syspm",
     {XXP, XXP3, XXP4, XXP5, XP, "P"},
     {XXM, XXM3, XXM4, XXM5, XM, "   M"},
     Label::PM,
     "Mpm",
     "STOP LOSE PASSE/MANQUE !!!!",
     "STOP WIN PASSE/MANQUE !!!!"},
    {"syseo",
     {XXE, XXE3, XXE4, XXE5, XE, "E"},
     {XXO, XXO3, XXO4, XXO5, XO, "   O"},
     Label::OE,
     "Meo",
     "STOP LOSE EVEN/ODD!!!!",
     "STOP WIN EVEN/ODD!!!!"},
}};

// The systems read runs with fixed-length loops and tell a pair's sides apart by one
// character, and the stake boxes are written side by side: every side needs a one-character
// letter that is not 0, runs of three, four and five letters, and a stake box of its own.
constexpr bool isWellFormedSide(const ChanceSide& side) {
    return side.letter.size() == 1 && side.letter.front() != 0 && side.run3.size() == 3 &&
           side.run4.size() == 4 && side.run5.size() == 5 && side.stakeBox >= XR &&
           side.stakeBox <= XP;
}
static_assert([] {
    std::array<bool, XP - XR + 1> boxTaken{};
    for (const ChanceFamilyMember& member : CHANCE_FAMILY) {
        if (member.first.letter == member.second.letter) return false;
        for (const ChanceSide* side : {&member.first, &member.second}) {
            if (!isWellFormedSide(*side)) return false;
            bool& taken = boxTaken[static_cast<std::size_t>(side->stakeBox - XR)];
            if (taken) return false;
            taken = true;
        }
    }
    return true;
}());

}  // namespace veltrix
