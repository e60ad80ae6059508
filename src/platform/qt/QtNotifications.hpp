#pragma once
// Local notifications through the desktop's notification service
// (org.freedesktop.Notifications). A notification waits in a timer while the app runs;
// when the app ends, the ones due within a few seconds are shown at once and the rest
// are dropped, since a desktop keeps no schedule for an app that is gone.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "runtime/Services.hpp"

class QTimer;

class QtNotifications : public QObject, public rt::LocalNotifications {
    Q_OBJECT
public:
    static constexpr int kExitGraceMs = 10000;
    using Show = std::function<void(int id, const QString& title, const QString& body, bool atExit)>;

    // On the session bus, when the notification service is there.
    explicit QtNotifications(QObject* parent = nullptr);
    // Showing handed to `show` (always supported).
    explicit QtNotifications(Show show, QObject* parent = nullptr);
    ~QtNotifications() override;

    bool supported() const override { return bool(show_); }
    // Replaces a notification of the same id that is still waiting.
    void schedule(int id, rt::Date fireAt, const std::string& title, const std::string& body) override;
    void cancel(int id) override;

    // Shows at once what falls due within `withinMs` from now and drops the rest.
    void flush(int withinMs = kExitGraceMs);
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::int64_t at;
        QString title, body;
        std::unique_ptr<QTimer> timer;
    };
    void arm(int id);
    void due(int id);
    void fire(int id, bool atExit);
    void showOnBus(int id, const QString& title, const QString& body, bool atExit);

    Show show_;
    bool markup_ = false;                 // the service reads the body as markup
    std::map<int, Pending> pending_;
    std::map<int, std::uint32_t> busIds_;  // our id -> the service's id, for replacing
};
