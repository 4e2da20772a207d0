#pragma once
// What speaks a sentence: the desktop's voice through Qt TextToSpeech (desktopVoice), or a test's
// fake. Asynchronous: say() returns at once and the voice tells its state as it goes, so that no
// click, RND run or Open ever waits for a sentence.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace veltrix::window {

class Voice : public QObject {
    Q_OBJECT

  public:
    // FAILED: the voice cannot speak, and problem() says why.
    enum class State { READY, SPEAKING, FAILED };

    using QObject::QObject;

    virtual State state() const = 0;
    // Why the voice cannot speak, said so that the player knows what to install or start;
    // empty while it can.
    virtual QString problem() const = 0;
    // Starts the sentence, stopping any before it.
    virtual void say(const QString& sentence) = 0;
    virtual void stop() = 0;
    // -1 slowest, 0 the voice's own pace, 1 fastest.
    virtual void setRate(double rate) = 0;

  signals:
    void stateChanged(veltrix::window::Voice::State state);
};

using VoiceMaker = std::function<std::unique_ptr<Voice>()>;

// The desktop's voice: speech-dispatcher's first ("speechd": the voice and settings the desktop
// already uses), flite's when that cannot speak. With neither, a voice in FAILED whose problem()
// names what failed and the packages that give a voice.
std::unique_ptr<Voice> desktopVoice();

}  // namespace veltrix::window
