#pragma once
// Local notifications through the desktop's notification service
// (org.freedesktop.Notifications). A notification waits in a timer while the app runs.
// When the app ends, the ones due within a few seconds are handed to the reminder helper,
// which outlives the app and shows each at its time; later ones are dropped, since a
// desktop keeps no schedule for an app that is gone.
#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/qt/desktop/DesktopNotifications.hpp"
#include "platform/qt/desktop/ReminderHandOff.hpp"
#include "runtime/Services.hpp"

class QTimer;

class QtNotifications : public QObject, public rt::LocalNotifications {
    Q_OBJECT
public:
    static constexpr int kExitGraceMs = 10000;
    // Shows at once (while the app runs).
    using Show = std::function<void(int id, const QString& title, const QString& body)>;
    // Hands a notification over at the exit.
    using HandOff = std::function<void(int id, const Reminder& r)>;

    // On `bus`, when the notification service is there; `helper` is the reminder
    // helper's program.
    explicit QtNotifications(QString helper, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);
    // Showing and handing over done by the given functions (always supported).
    QtNotifications(Show show, HandOff handOff, QObject* parent = nullptr);
    ~QtNotifications() override;

    bool supported() const override { return bool(show_); }
    // Replaces a notification of the same id that is still waiting.
    void schedule(int id, rt::Date fireAt, const std::string& title, const std::string& body) override;
    void cancel(int id) override;

    // Hands over what falls due within `withinMs` from now and drops the rest.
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
    void showOnBus(int id, const QString& title, const QString& body);
    void handOffToHelper(const Reminder& r);

    std::optional<DesktopNotifications> service_;
    QString helper_;
    Show show_;
    HandOff handOff_;
    std::map<int, Pending> pending_;
    std::map<int, std::uint32_t> busIds_;  // our id -> the service's id, for replacing
};
