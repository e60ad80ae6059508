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
    // Hands out a file the app made (an export): `bytes` are written durably as
    // `exports/<name>` in the app's storage, then offered to the desktop's save-as where
    // there is one, else to the device's sharing. The status bar says whether it went
    // out; a save-as the driver cancels says nothing.
    static constexpr const char* kExportFolder = "exports/";
    static void handOutFile(const std::string& subject, const std::string& name, const std::string& bytes,
                            const std::string& mimeType);
    // Opens `url` in the system's handler for web addresses, or shows it.
    static void open(const std::string& url);
};
