#pragma once
// Decodes pictures from the app's assets, from files and from file: URLs (PNG, JPEG,
// SVG and whatever else Qt's image readers know).
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "runtime/Services.hpp"

class QtImage;

class QtImageLoader : public QObject, public rt::ImageLoader {
    Q_OBJECT
public:
    // `assetDir` is where "assets/..." addresses point.
    explicit QtImageLoader(QString assetDir, QObject* parent = nullptr);

    // Completion comes from the event loop; a loader destroyed first drops it.
    void load(const std::string& url, const std::string& fallback,
              std::function<void(std::shared_ptr<const rt::Image>)> done) override;
    std::shared_ptr<const rt::Image> asset(const std::string& name) override;

    // The file an address names, or an empty string when it names none.
    QString resolve(const std::string& url) const;
    // Decodes one file; nullptr when it cannot be read.
    std::shared_ptr<const QtImage> decode(const std::string& url) const;

private:
    QString assetDir_;
    std::map<std::string, std::shared_ptr<const rt::Image>> assets_;
};
