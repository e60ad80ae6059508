#pragma once
// The reminder helper stays after it has shown its notification, to hear whether the
// driver clicks it (the notification's "default" action). It stops listening when the
// notification is closed, when the bus goes away, or after kMaxListenMs.
#include <QDBusConnection>
#include <QObject>

#include <cstdint>

class ReminderClick : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxListenMs = 3600 * 1000;

    // Waits for a click on notification `id` on `bus`; true when it came.
    static bool wait(const QDBusConnection& bus, std::uint32_t id, int maxMs = kMaxListenMs);

private:
    explicit ReminderClick(std::uint32_t id) : id_(id) {}
    enum class Outcome { Waiting, Clicked, Closed };
    std::uint32_t id_;
    Outcome outcome_ = Outcome::Waiting;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);
};
