#pragma once
// A notification that must appear after the app has ended. A desktop keeps no schedule
// for an app that is gone, so the app hands it to a short-lived helper of its own
// (quentaro-reminder), started detached with the notification on its standard input;
// the helper waits until it is due and shows it through the desktop's notification service.
#include <QByteArray>
#include <QDBusConnection>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

struct Reminder {
    std::int64_t atMs = 0;       // when it is due, ms since the epoch
    std::uint32_t replaces = 0;  // the service's id of an earlier one it replaces, or 0
    QString appName, title, body;
};

class ReminderHandOff {
public:
    // The helper waits no longer than this, whatever the request says.
    static constexpr int kMaxWaitMs = 60000;
    // Longer texts are cut: the whole request must fit into a pipe's smallest buffer,
    // so that it is written before the helper starts.
    static constexpr int kMaxTitle = 200, kMaxBody = 1000;
    static constexpr int kMaxRequestBytes = 4096;

    static QByteArray encode(const Reminder& r);
    // Nothing for anything that is not a request of ours.
    static std::optional<Reminder> decode(const QByteArray& bytes);

    // Starts `program` detached (its own session; it outlives this process) with the
    // reminder on its standard input. False when it could not be started.
    static bool start(const QString& program, const Reminder& r);

    // The helper's work: waits until the reminder is due, then shows it on `bus`, and
    // runs `clicked` when the driver clicks it (ReminderClick). Returns the process's exit
    // status (0: shown).
    static int run(const Reminder& r, const QDBusConnection& bus, const std::function<void()>& clicked = {});
};
