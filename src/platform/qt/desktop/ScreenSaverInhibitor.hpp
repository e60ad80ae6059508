#pragma once
// Keeps the screen from dimming and locking through the desktop's screen saver service
// (org.freedesktop.ScreenSaver on the session bus). Without the service it does nothing.
#include <QObject>

#include <cstdint>

class ScreenSaverInhibitor : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverInhibitor(QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    void setInhibited(bool on);
    bool inhibited() const { return wanted_; }

private:
    void release();
    bool wanted_ = false;
    bool pending_ = false;      // an Inhibit call is under way
    std::uint32_t cookie_ = 0;  // 0: none held
};
