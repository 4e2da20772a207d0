#pragma once
// The window's sounds: one ring at a limit (a stop alert, a guard's limit, a reality check),
// with its message, unless the player switched "sound at the limits" off; and a short
// confirmation a hands-free entry may ask for. The desktop's bell by default (QApplication::
// beep), so the player's own bell and its volume are used and nothing else is needed to play it.

#include <functional>
#include <utility>

namespace veltrix::window {

enum class Cue {
    LIMIT,    // rings only while "sound at the limits" is on
    CONFIRM,  // digits taken, a spin entered without looking: always rings
};

class SoundCue {
  public:
    using Bell = std::function<void()>;

    SoundCue();  // rings the desktop's bell
    explicit SoundCue(Bell bell) : bell_(std::move(bell)) {}

    void setBell(Bell bell) { bell_ = std::move(bell); }  // a test's counter
    void setLimitsSounded(bool on) { limitsSounded_ = on; }
    bool limitsSounded() const { return limitsSounded_; }

    // Once per call: a message is rung once, with it.
    void ring(Cue cue) const;

  private:
    Bell bell_;
    bool limitsSounded_ = true;
};

}  // namespace veltrix::window
