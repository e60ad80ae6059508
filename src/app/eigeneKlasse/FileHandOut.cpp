#include "eigeneKlasse/FileHandOut.hpp"

#include "runtime/Services.hpp"

namespace FileHandOut {

void send(const File& file, std::function<void(Outcome)> done) {
    const rt::Platform& p = rt::platform();
    if (!p.storage || !p.fileExport || !p.storage->writeFile(file.path, file.bytes)) return done(Outcome::Failed);
    if (!p.fileExport->saveAsSupported())
        return done(p.fileExport->shareFile(file.subject, file.path, file.mimeType) ? Outcome::Sent : Outcome::Failed);
    // A failed copy and a cancel both come back empty: neither is worth a message.
    p.fileExport->saveAs(file.path, file.suggestedName, file.mimeType,
                         [done = std::move(done)](std::optional<std::string> saved) {
                             done(saved ? Outcome::Sent : Outcome::Cancelled);
                         });
}

}  // namespace FileHandOut
