// The desktop's stand-ins for the phone's services: opening addresses, sharing, the
// app's folder.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <vector>

#include "platform/qt/desktop/QtAppStorage.hpp"
#include "platform/qt/desktop/QtShareSheet.hpp"
#include "platform/qt/desktop/QtUrlOpener.hpp"

TEST(UrlOpener, OpensWebAndMailAddressesOnly) {
    std::vector<QUrl> opened;
    QtUrlOpener opener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://maps.example.org/maps?q=40.706751,-74.010101", true},
        {"http://example.org/intl/en/policies/privacy/partners/", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(opener.open(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST(ShareSheet, TextGoesToTheClipboardAndIntoAMail) {
    std::vector<QUrl> opened;
    QtShareSheet sheet([&](const QUrl& u) {
        opened.push_back(u);
        return false;
    });  // no mail program
    ASSERT_TRUE(sheet.supported());
    const std::string subject = "Receipt & more", body = "From: Main St. 1\nTo: A+B=C #4\nFare: 12.50 €";
    EXPECT_TRUE(sheet.share(subject, body));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), body);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    QUrlQuery q(opened[0]);
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded).toStdString(), subject);
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded).toStdString(), body);
}

TEST(AppStorage, CopiesIntoItsFolderAndDeletes) {
    QTemporaryDir tmp;
    QtAppStorage storage(tmp.filePath("app"));
    ASSERT_TRUE(QDir(tmp.filePath("app")).exists());
    QFile src(tmp.filePath("photo.jpg"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("new picture");
    src.close();
    const std::string dest = storage.directory() + "/IMG20160305070409.jpg";
    QFile old(QString::fromStdString(dest));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    EXPECT_TRUE(storage.copyFile(src.fileName().toStdString(), dest));  // replaces the old copy
    QFile copied(QString::fromStdString(dest));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new picture");
    EXPECT_TRUE(storage.exists("IMG20160305070409.jpg"));  // relative to its folder

    EXPECT_FALSE(storage.copyFile(tmp.filePath("gone.jpg").toStdString(), dest));
    EXPECT_TRUE(storage.exists(dest));  // a failed copy leaves the old file
    EXPECT_TRUE(storage.deleteFile(dest));
    EXPECT_FALSE(storage.exists(dest));
    EXPECT_FALSE(storage.deleteFile(dest));
}
