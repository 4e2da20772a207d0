/*
 * Rings the bell for a cue; silenced limits and an empty bell make no sound.
 */
#include "handsfree/sound_cue.h"

#include <QApplication>

namespace veltrix::window {

SoundCue::SoundCue() : bell_([] { QApplication::beep(); }) {}

void SoundCue::ring(Cue cue) const {
    if (cue == Cue::LIMIT && !limitsSounded_) return;
    if (bell_) bell_();
}

}  // namespace veltrix::window
