/*
 * Looks up each setting afresh on every call, the environment first and the built-in value second.
 * Nothing is cached, so a changed variable takes effect at the next call. Addresses that get a
 * path appended go through base, which trims what value returns; identifiers and keys are returned
 * exactly as set.
 */
#include "eigeneKlasse/Settings.hpp"

#include <cstdlib>

#include "BuildSettings.hpp"

// `configured` must not be null, since a std::string is built from it. The result is a copy
// because the memory getenv points to may change with the environment.
std::string Settings::value(const char* name, const char* configured) {
    // A set variable wins even when empty: that is how a deployment switches a service off.
    const char* fromEnv = std::getenv(name);
    return fromEnv ? std::string(fromEnv) : std::string(configured);
}

std::string Settings::base(const char* name, const char* configured) {
    // Callers append paths that start with "/"; a trailing slash would double it.
    std::string b = value(name, configured);
    while (!b.empty() && b.back() == '/') b.pop_back();
    // "host//" comes back as "host", and a value of slashes alone as empty.
    return b;
}

std::string Settings::privacyPageBase() { return base("PRIVACY_PAGE_BASE", build_settings::PRIVACY_PAGE_BASE); }
std::string Settings::geocodeBase() { return base("GEOCODE_BASE", build_settings::GEOCODE_BASE); }
std::string Settings::geocodeKey() { return value("GEOCODE_KEY", ""); }
std::string Settings::mapsBase() { return base("MAPS_BASE", build_settings::MAPS_BASE); }
std::string Settings::routeMapBase() { return base("ROUTE_MAP_BASE", build_settings::ROUTE_MAP_BASE); }
// The path is added even to an empty base, so the result is never empty and cannot show that the
// base was switched off.
std::string Settings::downloadPage() {
    return base("DOWNLOAD_PAGE_BASE", build_settings::DOWNLOAD_PAGE_BASE) + "/taximeter/download";
}
// A complete address, so it is taken through value and a trailing slash is kept.
std::string Settings::appUrl() { return value("APP_URL", build_settings::APP_URL); }
std::string Settings::pushAppId() { return value("PUSH_APP_ID", build_settings::PUSH_APP_ID); }
std::string Settings::pushSenderId() { return value("PUSH_SENDER_ID", build_settings::PUSH_SENDER_ID); }
std::string Settings::pushRegisterBase() { return base("PUSH_REGISTER_BASE", build_settings::PUSH_REGISTER_BASE); }
std::string Settings::googleAnalyticsTrackingId() {
    return value("GOOGLE_ANALYTICS_TRACKING_ID", build_settings::GOOGLE_ANALYTICS_TRACKING_ID);
}
std::string Settings::googleAnalyticsApiSecret() { return value("GOOGLE_ANALYTICS_API_SECRET", ""); }
std::string Settings::analyticsBase() { return base("ANALYTICS_BASE", build_settings::ANALYTICS_BASE); }
