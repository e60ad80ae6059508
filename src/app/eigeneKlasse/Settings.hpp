#pragma once
// The settings of the build: fixed endpoints and account identifiers. Each value comes
// from the build configuration (CMake cache variable of the same name) and can be
// overridden at run time by a set environment variable of the same name, so that tests
// and deployments can point the app elsewhere. Credentials come from the environment
// only: the build never holds one.
#include <string>

class Settings {
public:
    Settings() = delete;

    // Scheme and host of the analytics provider's site (partner privacy page).
    static std::string privacyPageBase();  // PRIVACY_PAGE_BASE
    // Scheme and host of the reverse-geocoding service.
    static std::string geocodeBase();  // GEOCODE_BASE
    // Access key of the reverse-geocoding service, from the environment only; empty when
    // none is set. Sent to the service and nowhere else, never logged or shown.
    static std::string geocodeKey();  // GEOCODE_KEY
    // Scheme and host of the web map used for map links.
    static std::string mapsBase();  // MAPS_BASE
    // Scheme and host of the web map used for route links.
    static std::string routeMapBase();  // ROUTE_MAP_BASE
    // The app's download page: DOWNLOAD_PAGE_BASE followed by "/taximeter/download".
    static std::string downloadPage();
    // The app's page in the platform's store.
    static std::string appUrl();  // APP_URL
    // Push service account; empty when the build has none (push then stays off). On a
    // desktop the app id is the app's bus name at the push distributor.
    static std::string pushAppId();     // PUSH_APP_ID
    static std::string pushSenderId();  // PUSH_SENDER_ID
    // Scheme and host of the app's push server, where the endpoint that the distributor
    // gives is registered with the version tag; empty: no server can reach the app.
    static std::string pushRegisterBase();  // PUSH_REGISTER_BASE
    // Analytics tracking id; empty when the build has none (analytics then stays off).
    static std::string googleAnalyticsTrackingId();  // GOOGLE_ANALYTICS_TRACKING_ID
    // The analytics account's secret, from the environment only; never logged.
    static std::string googleAnalyticsApiSecret();  // GOOGLE_ANALYTICS_API_SECRET
    // Scheme and host of the analytics collection service.
    static std::string analyticsBase();  // ANALYTICS_BASE

private:
    static std::string value(const char* name, const char* configured);
    static std::string base(const char* name, const char* configured);
};
