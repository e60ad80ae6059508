/*
 * Keeps the current interface texts in static strings and refills them from one of the language
 * tables. The named setters and the lookup by code both end in apply, which overwrites the strings
 * in place, so a text copied out earlier keeps its old language until it is read again. The
 * footer's name is a separate step, because apply does not touch it.
 */
#include "Sprache/Lang.hpp"

#include <array>

#include "Sprache/LangTexts.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "runtime/Text.hpp"

#define QUENTARO_LANG_DEFINE(key) std::string Lang::key;
QUENTARO_LANG_KEYS(QUENTARO_LANG_DEFINE)
#undef QUENTARO_LANG_DEFINE

std::string Lang::ok = "ok";
std::string Lang::service;
std::function<void()> Lang::showAppNameInFooter;

namespace {

struct Language {
    const char* code;
    const LangTexts& texts;
};

const Language kEnglish{"en", englishTexts};
const Language kGerman{"de", germanTexts};
const Language kRussian{"ru", russianTexts};
const Language kSpanish{"es", spanishTexts};
const Language kItalian{"it", italianTexts};
const Language kFrench{"fr", frenchTexts};
const Language kPortuguese{"pt", portugueseTexts};

const std::array<const Language*, 7> kLanguages{&kEnglish, &kGerman, &kRussian,   &kSpanish,
                                                &kItalian, &kFrench, &kPortuguese};

// The one way a language is applied: every listed key, then `service` (which needs
// `appname`), then the language code.
void apply(const Language& language) {
    const LangTexts& t = language.texts;
// For the key yes this expands to Lang::yes = t.yes.text, so a key added to the list is filled
// here without further code.
#define QUENTARO_LANG_ASSIGN(key) Lang::key = t.key.text;
    QUENTARO_LANG_KEYS(QUENTARO_LANG_ASSIGN)
#undef QUENTARO_LANG_ASSIGN
    Lang::service =
        std::string(t.service_lead_in.text) + rt::toUpperUnicode(Lang::appname) + "\n" + Settings::downloadPage();
    AppVars::current_Language = language.code;
}

}  // namespace

void Lang::setenglish() { apply(kEnglish); }
void Lang::setgerman() { apply(kGerman); }
void Lang::setrussian() { apply(kRussian); }
void Lang::setspanish() { apply(kSpanish); }
void Lang::setitalian() { apply(kItalian); }
void Lang::setfrench() { apply(kFrench); }
void Lang::setportuguese() { apply(kPortuguese); }

bool Lang::setByCode(const std::string& code) {
    for (const Language* l : kLanguages) {
        // The comparison is exact: "de" stops at the second entry and applies German, while "DE"
        // or "de-AT" runs through the list and returns false.
        if (code == l->code) {
            apply(*l);
            return true;
        }
    }
    return false;
}

void Lang::setAppName() {
    // Needs a language applied first, since appname_pro is empty until then, and has to be called
    // again after a switch.
    AppVars::Application_name = appname_pro;
    // Calling an empty std::function would throw, hence the test.
    if (showAppNameInFooter) showAppNameInFooter();
}

void Lang::resetForTest() {
#define QUENTARO_LANG_CLEAR(key) key.clear();
    QUENTARO_LANG_KEYS(QUENTARO_LANG_CLEAR)
#undef QUENTARO_LANG_CLEAR
    service.clear();
    // Restored by hand because the key list, and so the loop of clears above, does not contain it.
    ok = "ok";
}
