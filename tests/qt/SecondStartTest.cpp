// The dialog of a second start speaks the running meter's language: the one stored in the
// state file's head, read without changing the file, else the system's; English when
// neither is one of the seven.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Sprache/Lang.hpp"
#include "shell/SecondStart.hpp"

namespace {

TEST(SecondStart, TheDialogSpeaksTheStoredLanguageElseTheSystemsOne) {
    const struct {
        const char* what;
        const char* file;  // nullptr: no state file
        const char* system;
        void (*language)();
    } cases[] = {
        {"stored German, system French", R"({"speichern":{"current_Language":"de","routeArray":[]}})", "fr-FR",
         Lang::setgerman},
        {"nothing stored, system French", R"({"speichern":{"current_Language":null,"routeArray":[]}})", "fr-FR",
         Lang::setfrench},
        {"no state file, system Russian", nullptr, "ru-RU", Lang::setrussian},
        {"the key only inside a text", R"({"speichern":{"driver":"\"current_Language\":\"it\"","routeArray":[]}})",
         "pt-BR", Lang::setportuguese},
        {"a damaged file, system unknown", "{\"speichern\":{\"current_Lang", "xx", Lang::setenglish},
        {"a stored code of no language", R"({"speichern":{"current_Language":"zz","routeArray":[]}})", "es",
         Lang::setspanish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("taximeter.json"));
        if (c.file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        const QString said =
            SecondStart::text(dir.path(), QFile::encodeName(file).toStdString(), {QString::fromLatin1(c.system)});
        c.language();
        EXPECT_EQ(said, QString::fromStdString(Lang::folder_in_use) + QStringLiteral("\n\n") + dir.path());
        if (c.file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray(c.file)) << "read, never changed";
        }
    }
}

}  // namespace
