#pragma once
// Choosing a picture file in a file dialog; the "gallery" is the user's Pictures folder.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include "runtime/Services.hpp"

class QtMediaPicker : public rt::MediaPicker {
public:
    explicit QtMediaPicker(QWidget* window = nullptr) : window_(window) {}

    bool gallerySupported() const override;
    void pickFromGallery(std::function<void(std::optional<std::string>)> done) override;
    void browseForImage(std::function<void(std::optional<std::string>)> done) override;

    static QString imageFilter();

private:
    void ask(const QString& folder, std::function<void(std::optional<std::string>)> done);
    QPointer<QWidget> window_;
    std::shared_ptr<QString> lastFolder_ = std::make_shared<QString>();  // outlives an open dialog
};
