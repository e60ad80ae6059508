#pragma once
// The exit dialog behind the back key, the exit sequence and the reminder notification.
class Messages {
public:
    Messages() = delete;

    static constexpr int kReminderId = 100;
    static constexpr int kReminderDelayMs = 2000;

    // Shows the yes/no exit dialog on top of the screen manager; only its yes is handled.
    static void exit_Screen();
    // The exit sequence: reminder scheduled or cancelled, state saved, application ended.
    static void on_exit_yes();
    // Schedules or cancels the reminder notification left behind at exit.
    static void set_notis();
};
