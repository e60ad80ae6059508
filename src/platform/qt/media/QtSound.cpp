/*
 * Gives each play() an id in playing_, and the ways for it to end all lead to finishLater. Several
 * may ask to end the same id: the first queued step removes the entry and runs its notice, the
 * later ones find nothing. Effects are made once per asset and kept for the next play.
 */
#include "platform/qt/media/QtSound.hpp"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

QtSound::QtSound(QString assetDir) : assetDir_(std::move(assetDir)) {}

QtSound::~QtSound() = default;

QSoundEffect* QtSound::effectFor(const std::string& asset) {
    auto& effect = effects_[asset];
    if (effect) return effect.get();
    QString rel = QString::fromStdString(asset);
    // With assetDir "/opt/q", "assets/a.wav" becomes "/opt/q/a.wav".
    if (rel.startsWith(QLatin1String("assets/"))) rel = rel.mid(7);
    effect = std::make_unique<QSoundEffect>();
    QSoundEffect* e = effect.get();
    QObject::connect(e, &QSoundEffect::playingChanged, &context_, [this, e] {
        if (!e->isPlaying()) finishPlaybacksOf(e);
    });
    QObject::connect(e, &QSoundEffect::statusChanged, &context_, [this, e] {
        if (e->status() == QSoundEffect::Error) finishPlaybacksOf(e);
    });
    // Set after the signals are connected, so that an error in loading is not missed.
    e->setSource(QUrl::fromLocalFile(assetDir_ + QLatin1Char('/') + rel));
    return e;
}

void QtSound::play(const std::string& asset, std::function<void()> onFinished) {
    const std::uint64_t id = nextId_++;
    const bool canPlay = !QMediaDevices::audioOutputs().isEmpty();
    QSoundEffect* effect = canPlay ? effectFor(asset) : nullptr;
    // Entered before the effect starts, so that a signal it sends at once finds the playback.
    playing_[id] = Playback{effect, std::move(onFinished)};
    if (!effect || effect->status() == QSoundEffect::Error) {
        finishLater(id);
        return;
    }
    effect->play();
    QTimer::singleShot(kLongestSoundMs, &context_, [this, id] { finishLater(id); });
}

void QtSound::finishPlaybacksOf(const QSoundEffect* effect) {
    // Plays of one asset share its effect and end together. finishLater only queues, so playing_
    // does not change during the loop.
    for (const auto& [id, p] : playing_)
        if (p.effect == effect) finishLater(id);
}

void QtSound::finishLater(std::uint64_t id) {
    // Queued, so that the notice never runs inside play() or inside an effect's signal.
    QMetaObject::invokeMethod(
        &context_,
        [this, id] {
            auto it = playing_.find(id);
            if (it == playing_.end()) return;  // finished already
            auto done = std::move(it->second.done);
            playing_.erase(it);
            if (done) done();
        },
        Qt::QueuedConnection);
}
