/*
 * Finds the file behind a picture's URL and decodes it into a QtImage, later from the event loop
 * with load() or at once with asset(). Both use decode(), which gets the path from resolve() and
 * returns null when there is no usable picture. asset() keeps what it found under the name it was
 * asked for; load() decodes anew at each call.
 */
#include "platform/qt/window/QtImageLoader.hpp"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrl>

#include <cmath>

#include "platform/qt/window/QtImage.hpp"

namespace {

bool isSvg(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("svgz");
}

// The picture and its own size, or nothing when it is not a usable SVG.
std::shared_ptr<QSvgRenderer> openSvg(const QString& path, QSizeF& natural) {
    auto svg = std::make_shared<QSvgRenderer>(path);
    if (!svg->isValid()) return nullptr;
    natural = svg->defaultSize();
    // An SVG without a usable default size takes that of its viewBox; with neither it is refused,
    // since QtImage needs a natural size to render from.
    if (natural.isEmpty()) natural = svg->viewBoxF().size();
    if (natural.isEmpty()) return nullptr;
    return svg;
}

}  // namespace

QtImageLoader::QtImageLoader(QString assetDir, QObject* parent) : QObject(parent), assetDir_(std::move(assetDir)) {}

QString QtImageLoader::resolve(const std::string& url) const {
    const QString u = QString::fromStdString(url);
    if (u.isEmpty()) return {};
    if (u.startsWith(QLatin1String("assets/"))) return QDir(assetDir_).filePath(u.mid(7));
    if (u.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl parsed(u);
        return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
    }
    // Any other scheme (http:, content:, ...) is not a file this loader can read.
    const qsizetype colon = u.indexOf(QChar(':'));
    if (colon > 1 && u.left(colon).contains(QRegularExpression(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$")))) return {};
    return u;
}

std::shared_ptr<const QtImage> QtImageLoader::decode(const std::string& url) const {
    const QString path = resolve(url);
    // A directory or a missing file ends here as null.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return nullptr;
    if (isSvg(path)) {
        QSizeF natural;
        auto svg = openSvg(path, natural);
        if (!svg) return nullptr;
        return std::make_shared<QtImage>(std::move(svg), natural.width(), natural.height(), url);
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);  // photos carry their orientation
    QImage img = reader.read();
    if (img.isNull()) return nullptr;
    // Taken before `img` is moved from, and after the orientation was applied, so a photo turned
    // by 90 degrees has its upright width and height.
    const double w = img.width(), h = img.height();
    return std::make_shared<QtImage>(std::move(img), w, h, url);
}

void QtImageLoader::load(const std::string& url, const std::string& fallback,
                         std::function<void(std::shared_ptr<const rt::Image>)> done) {
    // `done` runs from the event loop, not inside load(). With `this` as the context, the call is
    // dropped if the loader is destroyed first.
    QTimer::singleShot(0, this, [this, url, fallback, done = std::move(done)] {
        std::shared_ptr<const rt::Image> img = decode(url);
        if (!img && !fallback.empty()) img = decode(fallback);
        // Gets null when neither the picture nor the fallback could be decoded.
        if (done) done(img);
    });
}

std::shared_ptr<const rt::Image> QtImageLoader::asset(const std::string& name) {
    auto it = assets_.find(name);
    if (it != assets_.end()) return it->second;
    // A bare name ("bild/Driver.png") is taken as one inside the assets.
    const bool bare = !name.starts_with("assets/") && !QFileInfo(QString::fromStdString(name)).isAbsolute();
    std::shared_ptr<const rt::Image> img = decode(bare ? "assets/" + name : name);
    if (img) assets_.emplace(name, img);  // a missing one is looked for again next time
    return img;
}
