// The desktop's voice through Qt TextToSpeech. The engines are Qt plugins found at run time, as
// the platform plugins are: a system may have none, or one that starts and has no voice, and
// each is then passed over with the reason kept for the player.
//
// The engine lives on a thread of its own: speech-dispatcher's client library waits for its
// server's answer inside the calls, and a server that has lost its sound device never answers.
// The window's thread only hands sentences over and hears the states back, so that no click
// ever waits for the voice.
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QTextToSpeech>
#include <QThread>

#include "handsfree/voice.h"

namespace veltrix::window {

namespace {

// speech-dispatcher first, so that the desktop's own voice, language and pace are used.
const QStringList ENGINES{QStringLiteral("speechd"), QStringLiteral("flite")};
constexpr unsigned long THREAD_END_WAIT_MS = 1000;

// The engine, on its thread: chosen there, and driven by queued calls alone.
class SpeechEngine final : public QObject {
    Q_OBJECT

  public:
    // Empty when the engine can speak; else why not, in its own words where it has them.
    static QString unfitReason(const QTextToSpeech& speech) {
        if (speech.state() == QTextToSpeech::Error) {
            const QString said = speech.errorString();
            return said.isEmpty() ? Voice::tr("it did not start") : said;
        }
        if (speech.availableVoices().isEmpty()) return Voice::tr("it has no voice");
        return {};
    }

    void start(const QStringList& engines) {
        QStringList reasons;
        for (const QString& engine : engines) {
            auto* speech = new QTextToSpeech(engine, this);
            const QString reason = unfitReason(*speech);
            if (reason.isEmpty()) {
                speech_ = speech;
                break;
            }
            reasons << Voice::tr("%1: %2").arg(engine, reason);
            delete speech;
        }
        if (speech_ == nullptr) {
            emit failed(Voice::tr("No speech engine can speak (%1).")
                            .arg(reasons.join(QStringLiteral("; "))));
            return;
        }
        speech_->setRate(rate_);
        connect(speech_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Error) {
                emit failed(Voice::tr("The speech engine %1 stopped: %2")
                                .arg(speech_->engine(), speech_->errorString()));
            } else {
                emit speaking(state == QTextToSpeech::Speaking);
            }
        });
    }
    void say(const QString& sentence) {
        if (speech_ != nullptr) speech_->say(sentence);
    }
    void stop() {
        if (speech_ != nullptr) speech_->stop(QTextToSpeech::BoundaryHint::Immediate);
    }
    void setRate(double rate) {
        rate_ = rate;
        if (speech_ != nullptr) speech_->setRate(rate);
    }

  signals:
    void speaking(bool on);
    void failed(const QString& reason);

  private:
    QTextToSpeech* speech_ = nullptr;
    double rate_ = 0;
};

class DesktopVoice final : public Voice {
  public:
    DesktopVoice() {
        // Which plugins there are is known at once; whether one can speak, only on its thread.
        const QStringList installed = QTextToSpeech::availableEngines();
        QStringList engines;
        for (const QString& engine : ENGINES)
            if (installed.contains(engine)) engines << engine;
        if (engines.isEmpty()) {
            problem_ =
                tr("No speech engine is installed: install qt6-speech-speechd-plugin, "
                   "speech-dispatcher and speech-dispatcher-espeak-ng, or "
                   "qt6-speech-flite-plugin.");
            return;
        }
        thread_ = new QThread;
        thread_->setObjectName(QStringLiteral("VeltrixVoice"));
        engine_ = new SpeechEngine;
        engine_->moveToThread(thread_);
        connect(thread_, &QThread::finished, engine_, &QObject::deleteLater);
        connect(engine_, &SpeechEngine::speaking, this, [this](bool on) {
            if (!problem_.isEmpty()) return;
            state_ = on ? State::SPEAKING : State::READY;
            emit stateChanged(state_);
        });
        connect(engine_, &SpeechEngine::failed, this, [this](const QString& reason) {
            problem_ = reason;
            emit stateChanged(State::FAILED);
        });
        thread_->start();
        onEngine([engines](SpeechEngine& engine) { engine.start(engines); });
    }
    ~DesktopVoice() override {
        if (thread_ == nullptr) return;
        engine_->disconnect(this);
        thread_->quit();
        // An engine that never answers keeps its thread: it is left to end with the program
        // rather than the window waiting on it.
        if (thread_->wait(THREAD_END_WAIT_MS)) delete thread_;
    }

    State state() const override { return problem_.isEmpty() ? state_ : State::FAILED; }
    QString problem() const override { return problem_; }
    void say(const QString& sentence) override {
        onEngine([sentence](SpeechEngine& engine) { engine.say(sentence); });
    }
    void stop() override {
        onEngine([](SpeechEngine& engine) { engine.stop(); });
    }
    void setRate(double rate) override {
        onEngine([rate](SpeechEngine& engine) { engine.setRate(rate); });
    }

  private:
    template <typename Call>
    void onEngine(Call call) {
        if (engine_ == nullptr) return;
        SpeechEngine* engine = engine_;
        QMetaObject::invokeMethod(
            engine, [engine, call] { call(*engine); }, Qt::QueuedConnection);
    }

    QThread* thread_ = nullptr;
    SpeechEngine* engine_ = nullptr;  // lives on thread_, deleted there when it finishes
    State state_ = State::READY;
    QString problem_;
};

}  // namespace

std::unique_ptr<Voice> desktopVoice() {
    return std::make_unique<DesktopVoice>();
}

}  // namespace veltrix::window

#include "desktop_voice.moc"
