#pragma once
// Handing a file out of the app on a desktop: sharing puts the file on the clipboard (as a
// file a file manager or mail program pastes) and opens it in the desktop's viewer for its
// type; "save as" asks for a place in the file dialog and copies it there.
#include <QString>
#include <QUrl>

#include <functional>

#include "runtime/Services.hpp"

class QWidget;

class QtFileExport : public rt::FileExport {
public:
    using Open = std::function<bool(const QUrl&)>;
    // Only files inside `folder` (the app's storage) are handed out; `open` shows a file
    // (QDesktopServices by default).
    explicit QtFileExport(QString folder, QWidget* window = nullptr, Open open = {});

    bool shareFile(const std::string& subject, const std::string& path, const std::string& mimeType) override;
    bool saveAsSupported() const override { return true; }
    void saveAs(const std::string& path, const std::string& suggestedName, const std::string& mimeType,
                std::function<void(std::optional<std::string>)> done) override;

    // The file at `path` (relative paths lie in the folder) when it is a file inside the
    // folder; empty otherwise.
    QString inside(const std::string& path) const;

private:
    QString folder_;
    QWidget* window_;
    Open open_;
};
