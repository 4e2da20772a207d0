/*
 * Holds one voice while speech is on and gives it one sentence at a time. say() starts a sentence
 * or queues it, and voiceStateChanged() follows the voice's reports and starts the next in line
 * when one ends. A failure reported by the voice switches speech off before failed() is emitted.
 */
#include "handsfree/speaker.h"

#include <utility>

namespace veltrix::window {

Speaker::Speaker(QObject* parent) : QObject(parent), makeVoice_(desktopVoice) {}

Speaker::~Speaker() = default;

bool Speaker::switchOn() {
    if (voice_ != nullptr) return true;
    std::unique_ptr<Voice> voice = makeVoice_();
    // Catches only a failure known at once; one found later, as on the engine's own thread,
    // arrives through voiceStateChanged().
    if (voice->state() == Voice::State::FAILED) {
        problem_ = voice->problem();
        return false;
    }
    problem_.clear();
    voice_ = std::move(voice);
    voice_->setRate(rate_);
    connect(voice_.get(), &Voice::stateChanged, this, &Speaker::voiceStateChanged);
    return true;
}

void Speaker::switchOff() {
    if (voice_ == nullptr) return;
    waiting_.clear();
    starting_ = speaking_ = false;
    // Disconnected before the stop, so the reports it causes do not come back here.
    voice_->disconnect(this);
    voice_->stop();
    // Kept until the next switch or the end: switchOff may run inside the voice's own signal.
    retired_ = std::move(voice_);
}

void Speaker::setRate(double rate) {
    rate_ = rate;
    if (voice_ != nullptr) voice_->setRate(rate);
}

void Speaker::say(const QString& sentence, Priority priority) {
    if (voice_ == nullptr || sentence.isEmpty()) return;
    if (priority == Priority::INTERRUPT) {
        // With A being said and B waiting, an interrupting C drops B, stops A and starts at once.
        waiting_.clear();
        if (starting_ || speaking_) voice_->stop();
        start(sentence);
    } else if (starting_ || speaking_) {
        waiting_.push_back(sentence);
    } else {
        start(sentence);
    }
}

void Speaker::say(std::string_view sentence, Priority priority) {
    say(QString::fromUtf8(sentence.data(), static_cast<qsizetype>(sentence.size())), priority);
}

void Speaker::silence() {
    if (voice_ == nullptr) return;
    waiting_.clear();
    if (starting_ || speaking_) voice_->stop();
    starting_ = speaking_ = false;
}

void Speaker::start(const QString& sentence) {
    // Both flags are set before the voice is asked, so a SPEAKING reported from inside its say()
    // is not overwritten.
    starting_ = true;
    speaking_ = false;
    voice_->say(sentence);
}

void Speaker::voiceStateChanged(Voice::State state) {
    switch (state) {
        case Voice::State::FAILED: {
            // Read before switchOff(), which leaves voice_ null.
            const QString reason = voice_->problem();
            switchOff();
            problem_ = reason;
            emit failed(reason);
            return;
        }
        case Voice::State::SPEAKING:
            starting_ = false;
            speaking_ = true;
            return;
        case Voice::State::READY:
            // A READY late from the sentence stopped for this one: this one has not begun, or
            // the voice is already saying it.
            if (starting_ || voice_->state() == Voice::State::SPEAKING) return;
            speaking_ = false;
            if (waiting_.empty()) return;
            const QString next = std::move(waiting_.front());
            waiting_.pop_front();
            start(next);
            return;
    }
}

}  // namespace veltrix::window
