/*
 * Joins the desktop's watched keys to the timed capture: GlobalKeys reports a press, SpinCapture
 * says what it means at the clock's time, and signals carry the outcome out. A capture ends at
 * Enter, Escape, the timeout or the switch going off, and each way runs endCapture() first, so the
 * keys are given back before the outcome is emitted.
 */
#include "handsfree/any_window_spins.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace veltrix::window {

namespace {

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Relies on GlobalKeys sending capture keys alone: whatever is not named here counts as a digit.
CaptureKey captureKeyOf(int key) {
    switch (key) {
        case Qt::Key_Backspace:
            return CaptureKey::BACKSPACE;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return CaptureKey::ENTER;
        case Qt::Key_Escape:
            return CaptureKey::ESCAPE;
        default:
            return CaptureKey::DIGIT;
    }
}

}  // namespace

AnyWindowSpins::AnyWindowSpins(std::unique_ptr<GlobalKeys> keys, QObject* parent)
    : QObject(parent), keys_(std::move(keys)), clock_(steadyMs) {
    timeout_ = new QTimer(this);
    timeout_->setSingleShot(true);
    connect(timeout_, &QTimer::timeout, this, &AnyWindowSpins::checkTimeout);
    // The keys go back even when the window is not destroyed before the application ends.
    if (QCoreApplication::instance() != nullptr)
        connect(qApp, &QCoreApplication::aboutToQuit, this, &AnyWindowSpins::switchOff);
    connectKeys();
}

AnyWindowSpins::~AnyWindowSpins() {
    switchOff();
}

void AnyWindowSpins::setKeys(std::unique_ptr<GlobalKeys> keys) {
    // Must come before the swap, since the shortcut and capture keys are given back through the
    // old object.
    switchOff();
    keys_ = std::move(keys);
    connectKeys();
    emit availabilityChanged();
}

void AnyWindowSpins::connectKeys() {
    connect(keys_.get(), &GlobalKeys::shortcutPressed, this, &AnyWindowSpins::startCapture);
    connect(keys_.get(), &GlobalKeys::captureKeyPressed, this, &AnyWindowSpins::captureKey);
}

QString AnyWindowSpins::switchOn(const QKeySequence& shortcut) {
    // The old shortcut goes back first, so each refusal below leaves the switch off.
    switchOff();
    if (const QString reason = unavailable(); !reason.isEmpty()) return reason;
    if (const QString problem = shortcutProblem(shortcut); !problem.isEmpty()) return problem;
    const QString named = shortcut.toString(QKeySequence::NativeText);
    switch (keys_->grabShortcut(shortcut)) {
        case GlobalKeys::Grab::TAKEN:
            on_ = true;
            return {};
        case GlobalKeys::Grab::HELD_ELSEWHERE:
            return tr("Another program already uses %1. Choose another shortcut.").arg(named);
        case GlobalKeys::Grab::NOT_ON_KEYBOARD:
            return tr("No key of this keyboard makes %1. Choose another shortcut.").arg(named);
        case GlobalKeys::Grab::FAILED:
            break;
    }
    return tr("The display refused %1. Choose another shortcut.").arg(named);
}

void AnyWindowSpins::switchOff() {
    if (capture_.open()) {
        endCapture();
        emit captureCancelled();
    }
    // Guarded by on_, so a second call, as from aboutToQuit and then the destructor, releases
    // nothing twice.
    if (on_) keys_->releaseShortcut();
    on_ = false;
}

void AnyWindowSpins::startCapture() {
    if (!on_) return;
    // Pressed again during a capture: its 4 seconds start anew, the keys are already held.
    if (!capture_.open() && !keys_->startCapture()) return;
    // Read before start() opens the capture; a repeated press then extends it without a second
    // captureStarted().
    const bool fresh = !capture_.open();
    capture_.start(clock_());
    armTimer();
    if (fresh) emit captureStarted();
}

void AnyWindowSpins::captureKey(int key) {
    // Read before key(), which shuts an expired capture itself: with the last key at 10000, one at
    // 14005 gets IGNORE, and only wasOpen tells it from a stray key with no capture to end.
    const bool wasOpen = capture_.open();
    switch (capture_.key(captureKeyOf(key), clock_())) {
        case SpinCapture::Step::TYPE:
            armTimer();
            emit keyTyped(key);
            return;
        case SpinCapture::Step::ENTER:
            endCapture();
            emit keyTyped(Qt::Key_Return);
            return;
        case SpinCapture::Step::CANCEL:
            endCapture();
            emit captureCancelled();
            return;
        case SpinCapture::Step::IGNORE:
            // Late: the 4 seconds had passed before the timer told.
            if (wasOpen) {
                endCapture();
                emit captureCancelled();
            }
            return;
    }
}

void AnyWindowSpins::checkTimeout() {
    if (!capture_.open()) return;
    // A timeout that comes early waits out the rest: deadline 5000, clock 4900, armed again for
    // 100 ms.
    if (!capture_.expire(clock_())) {
        armTimer();
        return;
    }
    endCapture();
    emit captureCancelled();
}

void AnyWindowSpins::endCapture() {
    capture_.stop();
    timeout_->stop();
    keys_->endCapture();
}

void AnyWindowSpins::armTimer() {
    // Held between 0 and 4000 whatever the clock says, so the interval is never negative and fits
    // an int.
    const std::int64_t left = std::max<std::int64_t>(capture_.deadline() - clock_(), 0);
    timeout_->start(static_cast<int>(std::min<std::int64_t>(left, SpinCapture::IDLE_LIMIT_MS)));
}

}  // namespace veltrix::window
