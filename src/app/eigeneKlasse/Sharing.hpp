#pragma once
// Handing a text to the device's sharing sheet, and opening a link outside the app.
// A share the device cannot take shows nothing; a link it cannot open (no browser, no
// handler) is shown in a dialog, so that the driver can take the address elsewhere.
#include <string>

class Sharing {
public:
    Sharing() = delete;

    static constexpr const char* kCategory = "shareEvents";
    static constexpr const char* kAction = "share";
    static constexpr const char* kLabel = "TaximeterText_Share";

    // Shares subject and body; a share the sheet took is reported to the analytics.
    // True when the sheet took it.
    static bool share(const std::string& subject, const std::string& body);
    // Opens `url` in the system's handler for web addresses, or shows it.
    static void open(const std::string& url);
};
