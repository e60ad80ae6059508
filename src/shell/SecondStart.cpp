/*
 * Picks the language for the second start's dialog and builds its text from the translated
 * message, a blank line and the folder.
 */
#include "shell/SecondStart.hpp"

#include "Sprache/Lang.hpp"
#include "runtime/ValueBuilder.hpp"
#include "store/FileStore.hpp"

namespace SecondStart {

std::string storedLanguage(const std::string& file) {
    // Only the head: a store that reads the file could move it aside.
    rt::ValueBuilder settings;
    if (!store::FileStore(file).readHead("speichern", settings)) return {};
    const rt::Value head = settings.take();
    const rt::Value* code = head.find("current_Language");
    return code && code->isString() ? code->asString() : std::string();
}

QString text(const QString& folder, const std::string& file, const QStringList& uiLanguages) {
    const std::string system = uiLanguages.isEmpty() ? std::string() : uiLanguages.front().left(2).toStdString();
    // The order sets the preference: stored code, then the system's two letters ("de-DE" gives
    // "de"), then English. This must run before folder_in_use is read.
    if (!Lang::setByCode(storedLanguage(file)) && !Lang::setByCode(system)) Lang::setenglish();
    return QString::fromStdString(Lang::folder_in_use) + QStringLiteral("\n\n") + folder;
}

}  // namespace SecondStart
