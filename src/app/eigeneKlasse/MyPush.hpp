#pragma once
// Push registration: set up at start where the device offers push and notifications and
// the build has a push account; the version is sent as a tag once a token is registered,
// and a dismissed alert opens the web link its custom data carries.
#include <string>

class MyPush {
public:
    MyPush() = delete;

    // A push token has been registered in this run.
    static bool supported;

    static void init();
    // Sends the tag "version"; nothing before a token is registered.
    static void sendInfos();
    // The dismissed alert's raw payload: its link is opened when it is a web address.
    static void onAlertDismissed(const std::string& payload);

    static void resetForTest();

private:
    static void onTokenRegistered(const std::string& token);
};
