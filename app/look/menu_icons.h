#pragma once
// The menu icons and the application icon, drawn in code at the sizes of the window
// description: no image files to ship, and each picture stays sharp at its own size.

#include <QIcon>
#include <QImage>

namespace veltrix::window {

QImage optionsMenuImage();          // 21 x 21: a green arrow pointing down ("OPTIONS")
QImage webSiteImage();              // 26 x 26: a blue browser emblem, an e with a ring
QImage resetImage();                // 29 x 29: a red round button with a curved arrow
QImage exitImage();                 // 26 x 26: a red round button with a white cross
QImage progressionsMenuImage();     // 20 x 20: a green round button with a calculator
QImage applicationImage(int side);  // a roulette wheel seen from above

QIcon iconOf(const QImage& image);
QIcon applicationIcon();  // the wheel at 16, 24, 32, 48, 64 and 256 pixels

}  // namespace veltrix::window
