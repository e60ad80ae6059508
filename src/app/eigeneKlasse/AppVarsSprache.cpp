#include <string>
#include <vector>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "runtime/Services.hpp"

namespace {

// The user's first preferred language as the device reports it ("de-DE"), or ""
// when there is no device service or it names no language.
std::string deviceLanguage() {
    const rt::DeviceInfo* device = rt::platform().device;
    if (!device) return {};
    const std::vector<std::string> languages = device->preferredLanguages();
    return languages.empty() ? std::string{} : languages.front();
}

}  // namespace

// The stored code decides; without one, the first two characters of the device
// language do. A code that is none of the seven languages gives English.
void AppVars::set_languages() {
    const bool stored = current_Language && !current_Language->empty();
    const std::string code = stored ? *current_Language : deviceLanguage().substr(0, 2);
    if (!Lang::setByCode(code)) Lang::setenglish();
    Application_name = Lang::appname_pro;
}
