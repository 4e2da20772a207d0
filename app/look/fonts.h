#pragma once
// Every font of the window. Each names the designed face first and then the nearest faces a
// Debian desktop has, so the window keeps its proportions where the designed face is missing.

#include <QFont>

namespace veltrix::window {

QFont windowFont();           // "Trebuchet MS", 13 px: every control that sets none
QFont trackBarCaptionFont();  // "Trebuchet MS", 11 px: "Rid. Progressione"
QFont spinListFont();         // "Microsoft YaHei", 13 px: the spin list Memo1
QFont historyFont();          // "Segoe UI", 11 px, bold: the history lists Memo3 .. Memo5
QFont carnetFont();           // "Cambria Math", 13 px, bold: cells and headings of the carnet
QFont advisedBetsFont();      // "Trebuchet MS", 12 px, bold: the line under the table
QFont studyFigureFont();      // "Trebuchet MS", 11 px: the RISK tab's captions and figures
QFont studyNoteFont();        // "Trebuchet MS", 10 px: what a study shows, under the figures
QFont statsCellFont();        // "Trebuchet MS", 10 px: the STATS tab's cells and tables
QFont menuIconFont();
// The same size and weight in a narrow face ("Liberation Sans Narrow", else "DejaVu Sans
// Condensed"): for a number that would be cut at the smallest readable size, and for captions
// that give it their room.
QFont narrowOf(
    const QFont& font);  // "DejaVu Sans", 24 px, bold: the glyphs drawn in the menu icons

}  // namespace veltrix::window
