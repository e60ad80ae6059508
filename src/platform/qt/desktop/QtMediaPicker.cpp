/*
 * Asks for one existing image file and answers through a callback. Both entry points differ only
 * in the folder they start from and share ask(), which opens the dialog and remembers the folder
 * of the chosen file for later browsing.
 */
#include "platform/qt/desktop/QtMediaPicker.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>

#include <memory>

namespace {
QString picturesFolder() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }
}  // namespace

bool QtMediaPicker::gallerySupported() const {
    const QString p = picturesFolder();
    return !p.isEmpty() && QFileInfo(p).isDir();
}

// Built from the formats that Qt can read here: with png and jpg it gives "Images (*.png *.jpg)".
QString QtMediaPicker::imageFilter() {
    QStringList patterns;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    return QStringLiteral("Images (%1)").arg(patterns.join(QChar(' ')));
}

void QtMediaPicker::pickFromGallery(std::function<void(std::optional<std::string>)> done) {
    ask(picturesFolder(), std::move(done));
}

void QtMediaPicker::browseForImage(std::function<void(std::optional<std::string>)> done) {
    // The last folder is empty until a first pick, which may also have come through the gallery;
    // until then browsing starts at home.
    ask(lastFolder_->isEmpty() ? QDir::homePath() : *lastFolder_, std::move(done));
}

void QtMediaPicker::ask(const QString& folder, std::function<void(std::optional<std::string>)> done) {
    // A window-modal dialog that answers later, so the caller's handler has returned by then.
    auto* dlg = new QFileDialog(window_, QString(), folder, imageFilter());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setFileMode(QFileDialog::ExistingFile);
    // Shared by the copies of reply in both connections, so an answer through one also silences
    // the other.
    auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(done));
    auto reply = [answer](std::optional<std::string> r) {
        if (!*answer) return;
        auto fn = std::move(*answer);
        *answer = nullptr;  // exactly one answer per question
        fn(std::move(r));
    };
    // Captures the shared string rather than this, so a choice made after the picker is gone still
    // writes to live memory.
    QObject::connect(dlg, &QFileDialog::fileSelected, dlg, [last = lastFolder_, reply](const QString& file) {
        *last = QFileInfo(file).absolutePath();
        reply(file.toStdString());
    });
    QObject::connect(dlg, &QDialog::rejected, dlg, [reply] { reply(std::nullopt); });
    dlg->open();
}
