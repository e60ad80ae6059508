#pragma once
// One language's texts for every key of Lang. A table that leaves out a key, gives
// the keys out of order or holds an empty text does not compile.
#include "Sprache/Lang.hpp"

struct LangText {
    consteval LangText(const char* s) : text(s) {
        if (*s == '\0') throw "a language text must not be empty";
    }
    const char* text;
};

struct LangTexts {
#define QUENTARO_LANG_MEMBER(key) LangText key;
    QUENTARO_LANG_KEYS(QUENTARO_LANG_MEMBER)
#undef QUENTARO_LANG_MEMBER
    LangText service_lead_in;  // followed by the upper-case appname
};

extern const LangTexts englishTexts;
extern const LangTexts germanTexts;
extern const LangTexts russianTexts;
extern const LangTexts spanishTexts;
extern const LangTexts italianTexts;
extern const LangTexts frenchTexts;
extern const LangTexts portugueseTexts;
