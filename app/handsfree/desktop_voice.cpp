// The desktop's voice through Qt TextToSpeech. The engines are Qt plugins found at run time, as
// the platform plugins are: a system may have none, or one that starts and has no voice, and
// each is then passed over with the reason kept for the player.
#include <QStringList>
#include <QTextToSpeech>

#include "handsfree/voice.h"

namespace veltrix::window {

namespace {

// speech-dispatcher first, so that the desktop's own voice, language and pace are used.
const QStringList ENGINES{QStringLiteral("speechd"), QStringLiteral("flite")};

class DesktopVoice final : public Voice {
  public:
    DesktopVoice() {
        const QStringList installed = QTextToSpeech::availableEngines();
        QStringList reasons;
        for (const QString& engine : ENGINES) {
            if (!installed.contains(engine)) continue;
            auto* speech = new QTextToSpeech(engine, this);
            const QString reason = unfitReason(*speech);
            if (reason.isEmpty()) {
                speech_ = speech;
                break;
            }
            reasons << tr("%1: %2").arg(engine, reason);
            delete speech;
        }
        if (speech_ == nullptr) {
            problem_ = reasons.isEmpty()
                           ? tr("No speech engine is installed: install "
                                "qt6-speech-speechd-plugin, speech-dispatcher and "
                                "speech-dispatcher-espeak-ng, or qt6-speech-flite-plugin.")
                           : tr("No speech engine can speak (%1).")
                                 .arg(reasons.join(QStringLiteral("; ")));
            return;
        }
        connect(speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Error) {
                problem_ = tr("The speech engine %1 stopped: %2")
                               .arg(speech_->engine(), speech_->errorString());
            }
            emit stateChanged(this->state());
        });
    }

    State state() const override {
        if (speech_ == nullptr || !problem_.isEmpty()) return State::FAILED;
        return speech_->state() == QTextToSpeech::Speaking ? State::SPEAKING : State::READY;
    }
    QString problem() const override { return problem_; }
    void say(const QString& sentence) override {
        if (speech_ != nullptr) speech_->say(sentence);
    }
    void stop() override {
        if (speech_ != nullptr) speech_->stop(QTextToSpeech::BoundaryHint::Immediate);
    }
    void setRate(double rate) override {
        if (speech_ != nullptr) speech_->setRate(rate);
    }

  private:
    // Empty when the engine can speak; else why not, in its own words where it has them.
    static QString unfitReason(const QTextToSpeech& speech) {
        if (speech.state() == QTextToSpeech::Error) {
            const QString said = speech.errorString();
            return said.isEmpty() ? tr("it did not start") : said;
        }
        if (speech.availableVoices().isEmpty()) return tr("it has no voice");
        return {};
    }

    QTextToSpeech* speech_ = nullptr;
    QString problem_;
};

}  // namespace

std::unique_ptr<Voice> desktopVoice() {
    return std::make_unique<DesktopVoice>();
}

}  // namespace veltrix::window
