#pragma once
// Plays the app's embedded sounds with QSoundEffect. The finished notice always comes,
// later and exactly once: when playback ends, when the sound cannot be played (no audio
// device, a broken file), and at the latest after kLongestSoundMs, since an effect
// without an output device can claim to be playing for ever.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/Services.hpp"

class QSoundEffect;

class QtSound : public rt::SoundService {
public:
    static constexpr int kLongestSoundMs = 3000;

    // `assetDir` holds what the app names "assets/...".
    explicit QtSound(QString assetDir);
    ~QtSound() override;

    void play(const std::string& asset, std::function<void()> onFinished) override;

private:
    QSoundEffect* effectFor(const std::string& asset);
    void finishLater(std::uint64_t id);
    void finishPlaybacksOf(const QSoundEffect* effect);

    struct Playback {
        const QSoundEffect* effect;
        std::function<void()> done;
    };
    QString assetDir_;
    QObject context_;  // timers and effect signals end with this object
    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
    std::map<std::uint64_t, Playback> playing_;
    std::uint64_t nextId_ = 1;
};
