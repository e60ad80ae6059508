/*
 * Prints a route's receipt to PDF bytes, writes them to the app's storage and hands the stored
 * file on. Both share and saveAs go through make, so each hand-out prints and writes the file
 * anew, and a failure in make has already been told when they return false. Exceptions thrown
 * while printing, storing or handing out end here as nullopt or false.
 */
#include "eigeneKlasse/ReceiptPdf.hpp"

#include "Main.hpp"
#include "Screens/MainScreen_handler.hpp"
#include "Screens/Overlays/Status_Screen.hpp"
#include "Sprache/Lang.hpp"
#include "VO/RouteVO.hpp"
#include "eigeneKlasse/Receipt.hpp"
#include "eigeneKlasse/ReceiptDocument.hpp"
#include "runtime/Services.hpp"

namespace {
void tell(const std::string& text) {
    // Without a main screen there is no status bar, and the text is dropped.
    if (Main::ms) Main::ms->status_Screen->set_Status(text);
}
}  // namespace

std::optional<std::string> ReceiptPdf::make(const RouteVO& route) {
    const rt::Platform& p = rt::platform();
    std::optional<std::string> path;
    try {
        if (p.printer && p.printer->supported() && p.storage) {
            const std::optional<std::string> bytes = p.printer->pdf(ReceiptDocument::of(route));
            const std::string file = p.storage->directory() + "/" + ReceiptDocument::fileName(route);
            // Set only after writeFile reports success, so a returned path never names a file
            // whose write failed.
            if (bytes && p.storage->writeFile(file, *bytes)) path = file;
        }
    } catch (...) {
        path.reset();  // a failing printer or storage makes no receipt
    }
    if (!path) tell(Lang::receipt_not_made);
    return path;
}

bool ReceiptPdf::share(const RouteVO& route) {
    rt::FileExport* out = rt::platform().fileExport;
    // Asked before make, so that no PDF is printed when nothing could take it.
    if (!out) return false;
    const auto path = make(route);
    if (!path) return false;
    bool shared = false;
    try {
        shared = out->shareFile(Receipt::subject(route), *path, kMimeType);
    } catch (...) {
        shared = false;
    }
    tell(shared ? Lang::receipt_shared : Lang::receipt_not_shared);
    return shared;
}

bool ReceiptPdf::saveAsSupported() {
    rt::FileExport* out = rt::platform().fileExport;
    return out && out->saveAsSupported();
}

bool ReceiptPdf::saveAs(const RouteVO& route) {
    // This also proves fileExport non-null for the call below.
    if (!saveAsSupported()) return false;
    const auto path = make(route);
    if (!path) return false;
    try {
        // The outcome comes through the callback, so true means only that the dialog was asked.
        // The lambda captures nothing and so does not depend on the route or path outliving this
        // call.
        rt::platform().fileExport->saveAs(*path, ReceiptDocument::fileName(route), kMimeType,
                                          [](std::optional<std::string> written) {
                                              if (written) tell(Lang::receipt_saved);
                                          });
    } catch (...) {
        return false;
    }
    return true;
}
