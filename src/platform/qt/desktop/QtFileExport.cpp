/*
 * Checks that a requested file really lies in the app's folder, then hands it out by one of two
 * ways. Sharing fills the clipboard and calls the opener at once; saving shows a dialog whose
 * signals later lead to a copy and to the caller's callback. Both ways start with inside(), and an
 * empty result from it ends the request.
 */
#include "platform/qt/desktop/QtFileExport.hpp"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <memory>

#include "platform/qt/desktop/QtAppStorage.hpp"

// The folder must exist by now: canonicalPath() is empty for a missing one, and inside() then
// refuses every path.
QtFileExport::QtFileExport(QString folder, QWidget* window, Open open)
    : folder_(QDir(folder).canonicalPath()), window_(window), open_(std::move(open)) {
    if (!open_) open_ = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
}

QString QtFileExport::inside(const std::string& path) const {
    if (folder_.isEmpty()) return {};
    const QFileInfo info(QDir(folder_).absoluteFilePath(QString::fromStdString(path)));
    // The canonical path resolves links and "..", so a name cannot lead out of the folder.
    const QString file = info.canonicalFilePath();
    // The slash keeps out neighbours that share the prefix: with the folder /data/app,
    // /data/app2/x is refused. A missing file has an empty canonical path.
    if (file.isEmpty() || !info.isFile() || !file.startsWith(folder_ + QLatin1Char('/'))) return {};
    return file;
}

bool QtFileExport::shareFile(const std::string& subject, const std::string& path, const std::string& mimeType) {
    (void)subject;
    (void)mimeType;
    const QString file = inside(path);
    QClipboard* cb = QGuiApplication::clipboard();
    if (file.isEmpty() || !cb) return false;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file)});
    data->setText(file);
    cb->setMimeData(data);
    // The file is the app's own, made by it in its own folder: showing it opens the viewer
    // for its type, never a program the file names.
    open_(QUrl::fromLocalFile(file));
    // Success means that the clipboard was filled; the opener's result does not count.
    return true;
}

void QtFileExport::saveAs(const std::string& path, const std::string& suggestedName, const std::string& mimeType,
                          std::function<void(std::optional<std::string>)> done) {
    const QString file = inside(path);
    if (file.isEmpty()) {
        // A refused file is answered at once, before any dialog exists.
        done(std::nullopt);
        return;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    auto* dlg = new QFileDialog(window_, QString(), folder);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    if (!mimeType.empty()) dlg->setMimeTypeFilters({QString::fromStdString(mimeType)});
    // An unknown or empty type gives no suffix, and the name then stays as typed.
    const QString suffix = QMimeDatabase().mimeTypeForName(QString::fromStdString(mimeType)).preferredSuffix();
    if (!suffix.isEmpty()) dlg->setDefaultSuffix(suffix);
    dlg->selectFile(QString::fromStdString(suggestedName));
    // Exactly one answer, later, whether the driver saves or cancels.
    auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    auto reply = [answer](std::optional<std::string> r) {
        if (!*answer) return;
        auto fn = std::move(*answer);
        *answer = nullptr;
        fn(std::move(r));
    };
    QObject::connect(dlg, &QFileDialog::fileSelected, dlg, [file, reply](const QString& target) {
        // A failed copy is answered with nothing, just like a cancelled dialog.
        reply(QtAppStorage::copyWhole(file, target) ? std::optional<std::string>(target.toStdString()) : std::nullopt);
    });
    QObject::connect(dlg, &QDialog::rejected, dlg, [reply] { reply(std::nullopt); });
    dlg->open();
}
