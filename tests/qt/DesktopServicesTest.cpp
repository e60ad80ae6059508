// The desktop's stand-ins for the phone's services: opening addresses, sharing, the
// app's folder.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <optional>
#include <vector>

#include "platform/qt/desktop/QtAppStorage.hpp"
#include "platform/qt/desktop/QtFileExport.hpp"
#include "platform/qt/desktop/QtShareSheet.hpp"
#include "platform/qt/desktop/QtUrlOpener.hpp"

TEST(UrlOpener, OpensWebAndMailAddressesOnly) {
    std::vector<QUrl> opened;
    // The opener hands accepted addresses to this callback, which records them instead of starting
    // a browser or mail program.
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
    // Returning false plays a desktop where the mail cannot be opened; share() still has to
    // succeed, since the text is on the clipboard by then.
    QtShareSheet sheet([&](const QUrl& u) {
        opened.push_back(u);
        return false;
    });  // no mail program
    ASSERT_TRUE(sheet.supported());
    // The texts hold characters with a meaning of their own in an address: & parts the query's
    // items, = parts name from value, # starts the fragment. With these, the plus sign, the line
    // breaks and the euro sign, a text that is not fully encoded would come back cut or changed.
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
    // Nothing has made this folder before, so the storage's constructor has to.
    ASSERT_TRUE(QDir(tmp.filePath("app")).exists());
    QFile src(tmp.filePath("photo.jpg"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("new picture");
    src.close();
    const std::string dest = storage.directory() + "/IMG20160305070409.jpg";
    QFile old(QString::fromStdString(dest));
    // A file is already at the destination because QFile::copy refuses to overwrite one;
    // copyFile() has to replace it all the same.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    EXPECT_TRUE(storage.copyFile(src.fileName().toStdString(), dest));  // replaces the old copy
    QFile copied(QString::fromStdString(dest));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "new picture");
    EXPECT_TRUE(storage.exists("IMG20160305070409.jpg"));  // relative to its folder

    // The source does not exist. The old copy may therefore not be removed before the new one is
    // known to be good.
    EXPECT_FALSE(storage.copyFile(tmp.filePath("gone.jpg").toStdString(), dest));
    EXPECT_TRUE(storage.exists(dest));  // a failed copy leaves the old file
    EXPECT_TRUE(storage.deleteFile(dest));
    EXPECT_FALSE(storage.exists(dest));
    EXPECT_FALSE(storage.deleteFile(dest));
}

// A written file replaces the old one whole, in folders made for it, readable by its owner
// only; a write that cannot be made leaves the old file.
TEST(AppStorage, WritesAFileWholeAndDurably) {
    QTemporaryDir tmp;
    QtAppStorage storage(tmp.filePath("app"));
    ASSERT_TRUE(storage.writeFile("receipts/17.pdf", "first"));
    ASSERT_TRUE(storage.writeFile("receipts/17.pdf", "second"));
    QFile f(tmp.filePath("app/receipts/17.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
    // Masks out the two read bits for group and others and expects neither to be set.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(QDir(tmp.filePath("app/receipts")).entryList(QDir::Files).size(), 1);  // no temporary left

    // A regular file stands where the folder would have to be made, so the write fails for any
    // user, even one whom file permissions do not stop.
    ASSERT_TRUE(storage.writeFile("blocker", "a file where a folder is needed"));
    // The failure is reported on stderr, which is captured to check the message and to keep it out
    // of the test output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(storage.writeFile("blocker/x.csv", "x"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not write"), std::string::npos);
}

// Only the app's own files go out: a name that leads out of its folder, through "..", an
// absolute path or a link, is refused and nothing is opened.
TEST(FileExport, SharesOnlyFilesInsideTheAppsFolder) {
    QTemporaryDir tmp;
    QtAppStorage storage(tmp.filePath("app"));
    ASSERT_TRUE(storage.writeFile("exports/trips.csv", "a,b\r\n"));
    // This file really exists beside the app's folder, so its refusal below cannot come from it
    // being missing.
    ASSERT_TRUE(storage.writeFile("../outside.txt", "secret"));
    // The link's own name lies inside the folder and only its target is outside, so comparing the
    // path as text would not be enough to refuse it.
    ASSERT_TRUE(QFile::link(tmp.filePath("outside.txt"), tmp.filePath("app/link.txt")));
    std::vector<QUrl> opened;
    QtFileExport out(QString::fromStdString(storage.directory()), nullptr, [&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    // The expected address is built from the canonical path, so it also matches where the
    // temporary directory is itself reached through a link.
    const QString inside = QDir(QString::fromStdString(storage.directory())).canonicalPath() + "/exports/trips.csv";
    struct Case {
        std::string path;
        bool shared;
    } cases[] = {
        {"exports/trips.csv", true},
        {inside.toStdString(), true},
        {"exports/../exports/trips.csv", true},
        {"../outside.txt", false},
        {tmp.filePath("outside.txt").toStdString(), false},
        {"link.txt", false},
        {"exports", false},
        {"missing.pdf", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // Without this, the address left by an earlier case would let a later one pass that put
        // nothing on the clipboard.
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(out.shareFile("Trips", c.path, "text/csv"), c.shared) << c.path;
        ASSERT_EQ(opened.size(), c.shared ? 1u : 0u) << c.path;
        if (!c.shared) continue;
        EXPECT_EQ(opened[0], QUrl::fromLocalFile(inside));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(data && data->hasUrls());
        EXPECT_EQ(data->urls().value(0), QUrl::fromLocalFile(inside));
    }
    // Starts with a value so that an empty answer proves the callback ran and was given nothing,
    // rather than never having been called.
    std::optional<std::string> answer = "untouched";
    out.saveAs("../outside.txt", "outside.txt", "text/plain", [&](std::optional<std::string> r) { answer = r; });
    EXPECT_FALSE(answer.has_value());  // refused at once, without a dialog
}
