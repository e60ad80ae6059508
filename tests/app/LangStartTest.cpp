/*
 * Checks which language a start ends up with, first as a table of cases run straight against
 * AppVars::set_languages(), then through whole boots and restarts of the app. In the table test
 * the fixture's fake platform supplies the device languages, the case supplies the stored code,
 * and the outcome is read back from AppVars and from the texts in Lang. The restart tests go
 * through the store instead, so they also cover what one run saves and the next one loads. Lang
 * and AppVars are static state, so the fixture has to put them back after each case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/AppHarness.hpp"
#include "support/Fakes.hpp"
#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "LangSupport.hpp"
#include "runtime/Services.hpp"

namespace {

struct StartCase {
    const char* name;
    std::optional<std::string> stored;               // AppVars::current_Language after loading
    std::optional<std::vector<std::string>> device;  // nullopt: no device service
    const char* language;                            // the code that must be applied
    const char* appName;
};

// A stored code that is not empty decides alone, even when it is unknown: "nl" on a German device
// gives "en", not "de". Otherwise the first device language is reduced to its leading part, so
// "pt-BR" gives "pt", and a language without a table, such as "nl-NL", falls back to "en".
const StartCase kStartCases[] = {
    {"BrazilianDevice", std::nullopt, {{"pt-BR", "en-US"}}, "pt", "Quentaro Pro"},
    {"DutchDevice", std::nullopt, {{"nl-NL"}}, "en", "Quentaro Pro"},
    {"ChineseDevice", std::nullopt, {{"zh-Hans-CN"}}, "en", "Quentaro Pro"},
    {"OnlyTheFirstPreferredLanguageCounts", std::nullopt, {{"fr-CA", "de-DE"}}, "fr", "Quentaro Pro"},
    {"BareLanguageTag", std::nullopt, {{"ru"}}, "ru", "Quentaro Про"},
    {"EmptyLanguageList", std::nullopt, {{}}, "en", "Quentaro Pro"},
    {"EmptyFirstLanguage", std::nullopt, {{"", "de-DE"}}, "en", "Quentaro Pro"},
    {"NoDeviceService", std::nullopt, std::nullopt, "en", "Quentaro Pro"},
    {"EmptyStoredCodeCountsAsUnset", std::string(""), {{"es-MX"}}, "es", "Quentaro Pro"},
    {"StoredRussianOnGermanDevice", std::string("ru"), {{"de-DE"}}, "ru", "Quentaro Про"},
    {"StoredEnglishOnItalianDevice", std::string("en"), {{"it-IT"}}, "en", "Quentaro Pro"},
    {"UnknownStoredCode", std::string("nl"), {{"de-DE"}}, "en", "Quentaro Pro"},
    {"StoredCodeIsNotATag", std::string("de-DE"), {{"fr-FR"}}, "en", "Quentaro Pro"},
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartLanguage : public ::testing::TestWithParam<StartCase> {
protected:
    void TearDown() override {
        Lang::resetForTest();
        AppVars::current_Language = savedCode_;
        AppVars::Application_name = savedName_;
    }
    support::FakePlatform fakes;  // the previous platform returns with it

private:
    // Read while the fixture is constructed, before the test body changes anything; GoogleTest
    // builds a new fixture for each case.
    std::optional<std::string> savedCode_ = AppVars::current_Language;
    std::string savedName_ = AppVars::Application_name;
};

TEST_P(StartLanguage, AppliesTheChosenLanguageAndNamesTheApp) {
    const StartCase& c = GetParam();
    rt::Platform p = fakes.services();
    // A missing service and an empty language list are separate cases, so the pointer is cleared
    // only for nullopt.
    if (c.device)
        fakes.device.languages = *c.device;
    else
        p.device = nullptr;
    fakes.install(p);
    AppVars::current_Language = c.stored;
    // Differs from both expected names, so the check below passes only if set_languages() has
    // really written the name.
    AppVars::Application_name = "Quentaro";
    Lang::resetForTest();

    AppVars::set_languages();

    EXPECT_EQ(AppVars::current_Language, c.language);
    EXPECT_EQ(AppVars::Application_name, c.appName);
    // Taken before setByCode() overwrites the table. Comparing the two snapshots catches a start
    // that sets the right code but leaves texts of another language.
    const langtest::Snapshot chosen = langtest::snapshot();
    ASSERT_TRUE(Lang::setByCode(c.language));
    EXPECT_EQ(chosen, langtest::snapshot()) << "the table holds exactly that language";
}

INSTANTIATE_TEST_SUITE_P(Cases, StartLanguage, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& param) { return param.param.name; });

}  // namespace

namespace {

std::string storedLanguage(const rt::Value& record) {
    const rt::Value* code = record.find("current_Language");
    return code && code->isString() ? code->asString() : "<none>";
}

// The device language decides once; the code it gave is stored with the state and
// decides from then on, whatever the device says later.
TEST(StartLanguageAcrossStarts, TheStoredCodeOutlivesADeviceLanguageChange) {
    support::AppHarness app;
    rt::Value record;
    record.set("startcounter", 3);  // not a first start: the start continuation saves
    app.store(record);
    app.fakes.device.languages = {"pt-BR"};

    app.boot();
    EXPECT_EQ(Lang::yes, "sim");
    EXPECT_EQ(storedLanguage(app.stored()), "pt");

    // The record now holds "pt", so the German device must not be asked again; "sim" shows that
    // the texts follow the code as well.
    app.fakes.device.languages = {"de-DE"};
    app.restart();
    EXPECT_EQ(AppVars::current_Language, "pt");
    EXPECT_EQ(Lang::yes, "sim");
    EXPECT_EQ(AppVars::Application_name, "Quentaro Pro");
}

// A language chosen on the language screen reaches the store only with the next save;
// a run ended by the platform before that keeps the stored language.
TEST(StartLanguageAcrossStarts, ALanguageChangeWithoutASaveIsLost) {
    support::AppHarness app;
    rt::Value record;
    record.set("startcounter", 3);
    record.set("current_Language", "de");
    app.store(record);
    app.boot();
    // The start itself may write, so the count is taken after it and only later writes can change
    // it.
    const int writes = app.fakes.stores.writes;

    Lang::setfrench();
    Lang::setAppName();
    EXPECT_EQ(app.fakes.stores.writes, writes) << "choosing a language saves nothing by itself";
    EXPECT_EQ(storedLanguage(app.stored()), "de");

    app.restart();
    EXPECT_EQ(AppVars::current_Language, "de");
    EXPECT_EQ(Lang::yes, "ja");
}

}  // namespace
