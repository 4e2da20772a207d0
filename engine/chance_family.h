#pragma once
// The family table of the three chance systems. The systems are one implementation; this
// table is everything that tells red/black, passe/manque and even/odd apart: the names of the
// pair, its letters, the history they read, the stake boxes, alerts and carnet heading.
// The first letter of a pair is the one tested first and listed alone in the history lists.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "rout.h"

namespace veltrix {

// Letters of red/black (mysysxx).
inline constexpr std::string_view XXN = "N", XXR = "R";
// Passe/manque (syspm).
inline constexpr std::string_view XXP = "P", XXM = "M";
// Even/odd (syseo).
inline constexpr std::string_view XXE = "E", XXO = "O";

// One side of a pair: its letter, its stake box, its line in the pair's history list (the
// second side stands three blanks in, making two columns), and its name as the band under the
// table writes it and as a screen reader says it.
struct ChanceSide {
    std::string_view letter;
    std::int32_t stakeBox;  // selector XR..XP
    std::string_view historyLine;
    std::string_view bandName;    // "1/18"
    std::string_view spokenName;  // "1 to 18"
};

struct ChanceFamilyMember {
    std::string_view unit;         // the member's name, for messages and tests
    std::string_view shortName;    // in the words of a permanence and the options: rn, pm, eo
    std::string_view displayName;  // in summaries, charts and headings: "red/black"
    ChanceSide first, second;
    Label history;                    // the wheel history whose runs it reads: RN, PM or OE
    std::string_view advisedHeading;  // carnet heading of the advised-side column
    std::string_view stopLoseMessage, stopWinMessage;
};

// The side of a pair that a letter stands for; nullptr for 0 (none) or another pair's letter.
// No side's letter is 0, so 0 matches neither.
constexpr const ChanceSide* sideOf(const ChanceFamilyMember& member, char letter) {
    if (letter == member.first.letter.front()) return &member.first;
    if (letter == member.second.letter.front()) return &member.second;
    return nullptr;
}

enum ChancePair : std::size_t { RED_BLACK = 0, PASSE_MANQUE = 1, EVEN_ODD = 2 };
inline constexpr std::size_t CHANCE_PAIRS = 3;

inline constexpr std::array<ChanceFamilyMember, CHANCE_PAIRS> CHANCE_FAMILY{{
    {"mysysxx",
     "rn",
     "red/black",
     {XXN, XN, "N", "black", "black"},
     {XXR, XR, "   R", "red", "red"},
     Label::RN,
     "Mrn",
     "STOP LOSE ROUGE/NOIR !!!!",
     "STOP WIN ROUGE/NOIR !!!!"},
    {"syspm",
     "pm",
     "passe/manque",
     {XXP, XP, "P", "19/36", "19 to 36"},
     {XXM, XM, "   M", "1/18", "1 to 18"},
     Label::PM,
     "Mpm",
     "STOP LOSE PASSE/MANQUE !!!!",
     "STOP WIN PASSE/MANQUE !!!!"},
    {"syseo",
     "eo",
     "even/odd",
     {XXE, XE, "E", "even", "even"},
     {XXO, XO, "   O", "odd", "odd"},
     Label::OE,
     "Meo",
     "STOP LOSE EVEN/ODD!!!!",
     "STOP WIN EVEN/ODD!!!!"},
}};

// The systems tell a pair's sides apart by one character, and the stake boxes are written
// side by side: every side needs a one-character letter that is not 0, and a stake box of its
// own; the band and a screen reader need a name for it.
constexpr bool isWellFormedSide(const ChanceSide& side) {
    return side.letter.size() == 1 && side.letter.front() != 0 && side.stakeBox >= XR &&
           side.stakeBox <= XP && !side.bandName.empty() && !side.spokenName.empty();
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

// The side a stake box stands for. Throws std::out_of_range for a selector outside XR..XP.
constexpr const ChanceSide& sideOfBox(std::int32_t selector) {
    for (const ChanceFamilyMember& member : CHANCE_FAMILY) {
        if (member.first.stakeBox == selector) return member.first;
        if (member.second.stakeBox == selector) return member.second;
    }
    throw std::out_of_range("no stake box has this selector");
}
// Every stake box has its side: a selector without one would not be a constant here.
static_assert([] {
    for (std::int32_t selector = XR; selector <= XP; ++selector) {
        if (sideOfBox(selector).stakeBox != selector) return false;
    }
    return true;
}());

}  // namespace veltrix
