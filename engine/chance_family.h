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

// The letter a stored text stands for: its one character, or 0 for the empty text (no side).
constexpr char letterOf(std::string_view text) {
    return text.size() == 1 ? text.front() : char{0};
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

}  // namespace veltrix
