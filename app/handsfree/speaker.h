#pragma once
// The window's speech: off until switched on, then every sentence handed to say() goes to the
// voice. A spin's sentence interrupts whatever is being said, since the advice before it no
// longer holds; an alert or a guard's message waits for the sentence before it to end, so that
// the advice and its alert are both heard. Nothing here waits: the voice speaks on its own and
// the next sentence goes when it reports the one before finished.

#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <string_view>

#include "handsfree/voice.h"

namespace veltrix::window {

enum class Priority {
    INTERRUPT,  // a new spin: what is being said stops, what waits is dropped
    AFTER,      // an alert or a message: said once what is before it has been said
};

class Speaker final : public QObject {
    Q_OBJECT

  public:
    // Speaks through desktopVoice() once switched on.
    explicit Speaker(QObject* parent = nullptr);
    ~Speaker() override;

    // Where the voice comes from when speech is switched on: a test's fake.
    void setVoiceMaker(VoiceMaker maker) { makeVoice_ = std::move(maker); }

    // Makes the voice and switches speech on; false, with problem() saying why, when it cannot
    // speak. Switching on again keeps the voice that works.
    bool switchOn();
    void switchOff();  // silent at once, the voice let go
    bool isOn() const { return voice_ != nullptr; }
    // Why the last switchOn() failed, or why the voice stopped; empty otherwise.
    QString problem() const { return problem_; }

    // -1 slowest .. 1 fastest, kept for every voice made later.
    void setRate(double rate);
    double rate() const { return rate_; }

    // Nothing while speech is off.
    void say(const QString& sentence, Priority priority);
    void say(std::string_view sentence, Priority priority);
    // Stops what is being said and drops what waits, speech staying on: the session shown
    // changed, and its advice with it.
    void silence();

  signals:
    // The voice failed while speaking: speech is off, and `reason` says why.
    void failed(const QString& reason);

  private:
    void voiceStateChanged(Voice::State state);
    void start(const QString& sentence);

    VoiceMaker makeVoice_;
    std::unique_ptr<Voice> voice_;
    std::unique_ptr<Voice> retired_;  // the voice switched off last
    std::deque<QString> waiting_;
    // Between say() and the voice's SPEAKING, a READY is the stop of the sentence before, not
    // the end of this one; so is a READY while the voice says it is speaking (the reports of a
    // stopped sentence may come after those of the next).
    bool starting_ = false;
    bool speaking_ = false;
    double rate_ = 0;
    QString problem_;
};

}  // namespace veltrix::window
