// The settings of the build as the app reads them: an environment variable of the same
// name replaces the configured value at run time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Main.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Settings.hpp"
#include "support/TestEnvironment.hpp"

namespace {

using support::EnvOverride;

TEST(Settings, EnvironmentReplacesTheConfiguredValue) {
    const struct {
        const char* variable;
        const char* value;
        std::function<std::string()> read;
        const char* expected;
    } cases[] = {
        // Paths are appended to the bases: a trailing slash must not double.
        {"PRIVACY_PAGE_BASE", "http://127.0.0.1:8080/", Settings::privacyPageBase, "http://127.0.0.1:8080"},
        {"GEOCODE_BASE", "http://127.0.0.1:9000", Settings::geocodeBase, "http://127.0.0.1:9000"},
        {"MAPS_BASE", "https://maps.example//", Settings::mapsBase, "https://maps.example"},
        {"ROUTE_MAP_BASE", "https://routes.example", Settings::routeMapBase, "https://routes.example"},
        {"DOWNLOAD_PAGE_BASE", "https://get.example/", Settings::downloadPage,
         "https://get.example/taximeter/download"},
        // Whole addresses and identifiers are taken as they stand.
        {"APP_URL", "https://store.example/app?id=7/", Settings::appUrl, "https://store.example/app?id=7/"},
        {"PUSH_APP_ID", "app-1", Settings::pushAppId, "app-1"},
        {"PUSH_SENDER_ID", "42", Settings::pushSenderId, "42"},
        {"GEOCODE_KEY", "abc/123=", Settings::geocodeKey, "abc/123="},
        // A set but empty variable switches the service off.
        {"GOOGLE_ANALYTICS_TRACKING_ID", "", Settings::googleAnalyticsTrackingId, ""},
        {"GOOGLE_ANALYTICS_API_SECRET", "s3cret", Settings::googleAnalyticsApiSecret, "s3cret"},
        {"ANALYTICS_BASE", "http://127.0.0.1:9001/", Settings::analyticsBase, "http://127.0.0.1:9001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        unsetenv(c.variable);
        const std::string configured = c.read();
        {
            EnvOverride env(c.variable, c.value);
            EXPECT_EQ(c.read(), c.expected);
        }
        EXPECT_EQ(c.read(), configured) << "the configured value returns without the variable";
    }
}

TEST(Settings, TheStateAndThePrivacyPageUseTheOverrides) {
    {
        EnvOverride page("PRIVACY_PAGE_BASE", "http://127.0.0.1:8080/");
        EnvOverride store("APP_URL", "https://store.example/app");
        EnvOverride tracking("GOOGLE_ANALYTICS_TRACKING_ID", "UA-TEST-1");
        AppVars::resetForTest();
        AppVars::current_Language = "it";
        EXPECT_EQ(Main::privacyPageUrl(), "http://127.0.0.1:8080/intl/it/policies/privacy/partners/");
        EXPECT_EQ(AppVars::app_Url, "https://store.example/app");
        EXPECT_EQ(AppVars::GOOGLE_ANALYTICS_TRACKING_ID, "UA-TEST-1");
    }
    AppVars::resetForTest();  // back to the configured values for the tests that follow
}

}  // namespace
