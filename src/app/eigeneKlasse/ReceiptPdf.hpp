#pragma once
// The itemised receipt as a PDF: made by the platform's printer from the route, kept in
// the app's storage under its number, and handed out, to the share sheet or, where the
// device has one, through the file dialog's "save as". The driver is told in the status
// bar when the PDF could not be made or kept.
#include <optional>
#include <string>

class RouteVO;

class ReceiptPdf {
public:
    ReceiptPdf() = delete;

    static constexpr const char* kMimeType = "application/pdf";

    // The PDF made and kept: its path in the app's storage; nullopt when the device has no
    // printer or storage, or either failed.
    static std::optional<std::string> make(const RouteVO& route);
    // Makes it and hands it to the share sheet. True when it went out.
    static bool share(const RouteVO& route);
    // Makes it and offers it to the file dialog under its file name.
    static bool saveAs(const RouteVO& route);
    static bool saveAsSupported();
};
