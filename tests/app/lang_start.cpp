/*
 * Runs AppVars::set_languages() once for each row of a table and checks the language code, the
 * application name and the loaded texts. A row pairs a stored code with the languages a device
 * reports, and either may be absent. A stored code that is not empty decides alone; otherwise the
 * device's first language does, and English stands in for what is not known. Platform, AppVars and
 * Lang are global, so the fixture saves the first two and puts everything back after each case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "lang_support.hpp"
#include "runtime/Services.hpp"

namespace {

// Only the preferred languages matter here.
class LanguagesDevice : public rt::DeviceInfo {
public:
    explicit LanguagesDevice(std::vector<std::string> languages) : languages_(std::move(languages)) {}
    std::string osName() const override { return "Linux"; }
    std::string versionNumber() const override { return "1"; }
    std::vector<std::string> preferredLanguages() const override { return languages_; }
    void setKeepAwake(bool) override {}
    void setAutoExit(bool) override {}
    void setRenderQuality(rt::RenderQuality) override {}
    void exit() override {}
    void onActivation(std::function<void(bool)>) override {}

private:
    std::vector<std::string> languages_;
};

struct StartCase {
    const char* name;
    // Nullopt and the empty string both mean that nothing was chosen yet.
    std::optional<std::string> stored;             // AppVars::current_Language after loading
    std::optional<std::vector<std::string>> device;  // nullopt: no device service
    const char* language;                          // the code that must be applied
    const char* appName;
};

// A device tag counts by its first part, so pt-BR gives pt, but a stored code must match whole:
// de-DE gives en. An unknown stored code does not fall back to the device either: nl on a German
// device gives en.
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

class StartLanguage : public ::testing::TestWithParam<StartCase> {
protected:
    void TearDown() override {
        rt::setPlatform(savedPlatform_);
        Lang::resetForTest();
        AppVars::current_Language = savedCode_;
        AppVars::Application_name = savedName_;
    }

private:
    // These initializers run when the fixture is built, before the test body changes anything.
    rt::Platform savedPlatform_ = rt::platform();
    std::optional<std::string> savedCode_ = AppVars::current_Language;
    std::string savedName_ = AppVars::Application_name;
};

TEST_P(StartLanguage, AppliesTheChosenLanguageAndNamesTheApp) {
    const StartCase& c = GetParam();
    // Declared outside the if because the platform holds only a raw pointer to it, which must stay
    // valid during set_languages().
    std::optional<LanguagesDevice> device;
    rt::Platform p = rt::platform();
    p.device = nullptr;
    if (c.device) p.device = &device.emplace(*c.device);
    rt::setPlatform(p);
    AppVars::current_Language = c.stored;
    // Starts from the bare name, so the ending the row expects must come from the call.
    AppVars::Application_name = "Quentaro";
    Lang::resetForTest();

    AppVars::set_languages();

    EXPECT_EQ(AppVars::current_Language, c.language);
    EXPECT_EQ(AppVars::Application_name, c.appName);
    // Taken before setByCode() loads the expected language directly; the two snapshots must then
    // be equal.
    const langtest::Snapshot chosen = langtest::snapshot();
    ASSERT_TRUE(Lang::setByCode(c.language));
    EXPECT_EQ(chosen, langtest::snapshot()) << "the table holds exactly that language";
}

// The row's name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, StartLanguage, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& param) { return param.param.name; });

}  // namespace
