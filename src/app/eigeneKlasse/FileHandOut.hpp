#pragma once
// A file the app makes (an export), handed out of the app: written durably into the app's
// storage under `path`, then offered in the desktop's save-as dialog where there is one,
// and to the device's sharing elsewhere.
#include <functional>
#include <string>

namespace FileHandOut {

enum class Outcome {
    Sent,       // shared, or saved where the driver chose
    Failed,     // not written, or nothing took it
    Cancelled,  // the save-as dialog closed without a copy
};

struct File {
    std::string path;  // in the app's storage, e.g. "exports/trip.gpx"
    std::string bytes;
    std::string subject;        // for the sharing
    std::string suggestedName;  // for the save-as dialog
    std::string mimeType;
};

// `done` runs once, at once or when the dialog has closed.
void send(const File& file, std::function<void(Outcome)> done);

}  // namespace FileHandOut
