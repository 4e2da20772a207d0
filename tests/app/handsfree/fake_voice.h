#pragma once
// A voice for the window's tests: it speaks nothing, logs each say and stop, and reports its
// state as a real engine does, later from the event loop rather than inside the call. A sentence
// ends when the test says so (finish()).

#include <QMetaObject>
#include <QStringList>

#include <memory>

#include "handsfree/voice.h"

namespace veltrix::window::test {

class FakeVoice final : public Voice {
  public:
    struct Log {
        QStringList calls;  // "say: <sentence>", "stop"
        FakeVoice* current = nullptr;
        int made = 0;
    };

    FakeVoice(std::shared_ptr<Log> log, QString problem)
        : log_(std::move(log)), problem_(std::move(problem)) {
        log_->current = this;
        ++log_->made;
    }
    ~FakeVoice() override {
        if (log_->current == this) log_->current = nullptr;
    }

    // A maker for Speaker::setVoiceMaker: each voice logs to `log`; a voice made with a problem
    // cannot speak.
    static VoiceMaker maker(std::shared_ptr<Log> log, QString problem = {}) {
        return [log, problem] { return std::make_unique<FakeVoice>(log, problem); };
    }

    State state() const override {
        if (!problem_.isEmpty()) return State::FAILED;
        return speaking_ ? State::SPEAKING : State::READY;
    }
    QString problem() const override { return problem_; }
    void say(const QString& sentence) override {
        log_->calls << QStringLiteral("say: ") + sentence;
        report(true);
    }
    void stop() override {
        log_->calls << QStringLiteral("stop");
        if (speaking_) report(false);
    }
    void setRate(double rate) override { rate_ = rate; }
    double rate() const { return rate_; }

    // The sentence being said ends.
    void finish() { report(false); }
    // The engine breaks down, as a lost audio device does.
    void fail(const QString& problem) {
        problem_ = problem;
        emit stateChanged(State::FAILED);
    }

  private:
    void report(bool speaking) {
        speaking_ = speaking;
        const State now = speaking ? State::SPEAKING : State::READY;
        QMetaObject::invokeMethod(
            this, [this, now] { emit stateChanged(now); }, Qt::QueuedConnection);
    }

    std::shared_ptr<Log> log_;
    QString problem_;
    bool speaking_ = false;
    double rate_ = 0;
};

}  // namespace veltrix::window::test
