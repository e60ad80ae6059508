#pragma once
// The app's private folder on disk and the few file operations the app needs in it.
#include <QString>

#include "runtime/Services.hpp"

class QtAppStorage : public rt::AppStorage {
public:
    // An empty `dir` means the platform's application data folder. The folder is made
    // when missing.
    explicit QtAppStorage(QString dir = {});

    std::string directory() const override { return dir_.toStdString(); }
    // Replaces `to` only once the whole copy is written; relative paths lie in directory().
    bool copyFile(const std::string& from, const std::string& to) override;
    bool deleteFile(const std::string& path) override;
    bool exists(const std::string& path) const override;
    bool writeFile(const std::string& path, const std::string& bytes) override;
    // Copies `from` over `to` whole, or leaves `to` as it was.
    static bool copyWhole(const QString& from, const QString& to);

private:
    QString absolute(const std::string& path) const;
    QString dir_;
};
