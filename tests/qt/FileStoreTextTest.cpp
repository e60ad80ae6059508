// Texts read back from the store's file come out as the UTF-8 that Qt itself would give,
// for every width of character and for escapes, paired or not.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "store/FileStore.hpp"

namespace {

TEST(FileStoreText, ReadsBackAsQtConvertsIt) {
    const char* cases[] = {
        "plain",
        "",
        "Grüße",
        "10117 Berlin € 東京",
        "taxi 🚕 ride",
        R"(\u00e9\u20ac)",
        R"(\ud83d\ude95 paired)",
        R"(lone high \ud83d end)",
        R"(lone low \ude95)",
        R"(\ud83d)",
        R"(a\nb\"c)",
    };
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("taximeter.json");
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const QByteArray bytes = QByteArray(R"({"speichern":{"t":")") + text + "\"}}";
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        const std::string expected =
            QJsonDocument::fromJson(bytes).object()["speichern"].toObject()["t"].toString().toStdString();
        const rt::Value back = store::FileStoreProvider(dir.path().toStdString()).open("taximeter")->get("speichern");
        ASSERT_NE(back.find("t"), nullptr);
        EXPECT_EQ(back.find("t")->asString(), expected);
    }
}

}  // namespace
