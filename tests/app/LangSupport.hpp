#pragma once
// Helpers for the language table tests: every key by name, and a snapshot of the table.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Sprache/Lang.hpp"

namespace langtest {

inline std::vector<std::pair<std::string, std::string*>> allKeys() {
    std::vector<std::pair<std::string, std::string*>> keys{
#define QUENTARO_LANG_ENTRY(key) {#key, &Lang::key},
        QUENTARO_LANG_KEYS(QUENTARO_LANG_ENTRY)
#undef QUENTARO_LANG_ENTRY
    };
    keys.emplace_back("service", &Lang::service);
    keys.emplace_back("ok", &Lang::ok);
    return keys;
}

using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshot() {
    Snapshot s;
    for (const auto& [name, text] : allKeys()) s[name] = *text;
    return s;
}

struct LanguageCase {
    const char* code;
    void (*apply)();
};

inline const std::vector<LanguageCase>& languages() {
    static const std::vector<LanguageCase> all{
        {"en", &Lang::setenglish}, {"de", &Lang::setgerman}, {"ru", &Lang::setrussian},    {"es", &Lang::setspanish},
        {"it", &Lang::setitalian}, {"fr", &Lang::setfrench}, {"pt", &Lang::setportuguese},
    };
    return all;
}

// The table as the given language alone leaves it.
inline Snapshot tableOf(const LanguageCase& language) {
    Lang::resetForTest();
    language.apply();
    return snapshot();
}

}  // namespace langtest
