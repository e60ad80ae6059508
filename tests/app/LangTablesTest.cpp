/*
 * Checks the seven language tables against each other and against the rules the screens depend on.
 * Most tests loop over langtest::languages(), apply a language to a cleared table and look at the
 * texts by key name or as a whole snapshot. The remaining ones cover lookup by code and the
 * handing over of the app name. The Lang table, its footer callback and the AppVars fields are
 * static, so the order of reset, apply and snapshot matters within a test, and the fixture cleans
 * up between tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "LangSupport.hpp"

using langtest::languages;
using langtest::snapshot;
using langtest::tableOf;

namespace {

class LangTables : public ::testing::Test {
protected:
    void SetUp() override { Lang::resetForTest(); }
    void TearDown() override {
        Lang::resetForTest();
        // The footer test installs a lambda that refers to its own local variables; left in place,
        // it would be called with dangling references.
        Lang::showAppNameInFooter = nullptr;
        AppVars::current_Language = savedCode_;
        AppVars::Application_name = savedName_;
    }

private:
    std::optional<std::string> savedCode_ = AppVars::current_Language;
    std::string savedName_ = AppVars::Application_name;
};

// Counts matches that do not overlap, so three line breaks in a row hold "\n\n" once. The part
// must not be empty, because the search would then never move forward.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The size is compared first because the unsigned subtraction would wrap around for a text shorter
// than the tail.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(LangTables, EveryLanguageFillsEveryKeyButOkAndSetsItsCode) {
    const std::string serviceTail = "QUENTARO\n" + Settings::downloadPage();
    for (const auto& language : languages()) {
        SCOPED_TRACE(language.code);
        Lang::resetForTest();
        // Set after the reset, which shows that no language function writes this key and also lets
        // it pass the check for empty texts below.
        Lang::ok = "untouched";
        // Cleared so that the code check cannot pass on the value left by the previous language.
        AppVars::current_Language.reset();
        language.apply();

        for (const auto& [name, text] : langtest::allKeys()) EXPECT_FALSE(text->empty()) << name;
        EXPECT_EQ(Lang::ok, "untouched");
        EXPECT_EQ(AppVars::current_Language, language.code);
        EXPECT_EQ(Lang::appname, "Quentaro");
        EXPECT_EQ(Lang::appname_pro, language.code == std::string("ru") ? "Quentaro Про" : "Quentaro Pro");
        // German, Italian, French and Portuguese keep the English word; the others translate it.
        const bool keepsSettings = std::string("en de it fr pt").find(language.code) != std::string::npos;
        // Compares two truth values, so it fails both when a language that should translate the
        // word keeps it and when one that should keep it changes it. Only "es" and "ru" are not
        // found in the list.
        EXPECT_EQ(Lang::settings == "Settings", keepsSettings) << Lang::settings;
        // The lead-in, the upper-case name, a line break, the download page.
        EXPECT_TRUE(endsWith(Lang::service, serviceTail)) << Lang::service;
        EXPECT_GT(Lang::service.size(), serviceTail.size()) << "no lead-in";
    }
    EXPECT_TRUE(endsWith(Settings::downloadPage(), "/taximeter/download"));
}

TEST_F(LangTables, ALanguageLeavesNothingOfThePreviousOne) {
    for (const auto& later : languages()) {
        // The reference starts from a cleared table. A key that the later language forgot to set
        // would hold the earlier language's text in the pair run and so differ from it. Each
        // language is also paired with itself.
        const langtest::Snapshot alone = tableOf(later);
        for (const auto& earlier : languages()) {
            SCOPED_TRACE(std::string(earlier.code) + " then " + later.code);
            Lang::resetForTest();
            earlier.apply();
            later.apply();
            EXPECT_EQ(snapshot(), alone);
        }
    }
}

// Dialogs lay these texts out line by line, and the taximeter's middle button tells
// break from reset by its label, so every language must keep both shapes.
TEST_F(LangTables, TranslationsKeepTheShapesTheScreensRelyOn) {
    // Relies on English being the first entry of languages(); its line counts are the measure for
    // the other tables.
    const langtest::Snapshot english = tableOf(languages().front());
    const char* multiLine[] = {"really_delete_positions", "really_delete_routes", "no_stored_positions",
                               "no_stored_routes", "waitingprice_freeseconds"};
    for (const auto& language : languages()) {
        SCOPED_TRACE(language.code);
        langtest::Snapshot table = tableOf(language);
        for (const char* key : multiLine)
            EXPECT_EQ(count(table[key], "\n"), count(english.at(key), "\n")) << key << ": " << table[key];
        // Two paragraphs separated by one empty line.
        EXPECT_EQ(count(table["policy"], "\n"), 2u) << table["policy"];
        // Two line breaks in total and one adjacent pair mean that both belong to the same gap;
        // the next check makes sure that text follows it.
        EXPECT_EQ(count(table["policy"], "\n\n"), 1u);
        EXPECT_FALSE(endsWith(table["policy"], "\n"));
        EXPECT_EQ(count(table["service"], "\n"), 1u);
        EXPECT_NE(table["_break"], table["reset"]);
    }
}

TEST_F(LangTables, UnknownCodeLeavesTheTableAsItWas) {
    Lang::setitalian();
    const langtest::Snapshot before = snapshot();
    // The lookup wants the exact code: "EN" fails on case, "de-DE" is not shortened to "de", and
    // "e" does not match as a prefix.
    for (const char* code : {"", "xx", "EN", "de-DE", "e"}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(Lang::setByCode(code));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(AppVars::current_Language, "it");
    }
}

TEST_F(LangTables, SetAppNameNamesTheAppAndRefreshesTheFooter) {
    Lang::setrussian();
    Lang::setAppName();  // no footer yet: nothing to refresh
    EXPECT_EQ(AppVars::Application_name, "Quentaro Про");

    int refreshes = 0;
    std::string shown;
    // Reads the name at the moment of the call, so the test also proves that setAppName() stores
    // the new name before it refreshes the footer.
    Lang::showAppNameInFooter = [&] {
        ++refreshes;
        shown = AppVars::Application_name;
    };
    Lang::setfrench();
    EXPECT_EQ(refreshes, 0) << "a language function alone does not touch the screen";
    Lang::setAppName();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(shown, "Quentaro Pro");
}

}  // namespace
