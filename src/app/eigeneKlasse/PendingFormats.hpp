/*
 * Builds amount texts and map links from plain numbers. std::to_chars ignores the locale, so the
 * decimal mark is a point on every device.
 */
#pragma once
// Stand-in until the shared text formats arrive; replaced by them.
#include <charconv>
#include <cmath>
#include <string>

#include "eigeneKlasse/Settings.hpp"

struct PendingFormats {
    static std::string amount(double v, const std::string& label) {
        char buf[64];
        // A value that is not finite prints as 0.00.
        auto r = std::to_chars(buf, buf + sizeof buf, std::isfinite(v) ? v : 0.0, std::chars_format::fixed, 2);
        return std::string(buf, r.ptr) + " " + label;
    }
    static std::string coord(double v) {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double: 52.5 stays "52.5".
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
    static std::string mapLink(double lat, double lon) {
        return Settings::mapsBase() + "/maps?q=" + coord(lat) + "," + coord(lon);
    }
    static std::string routeLink(double lat1, double lon1, double lat2, double lon2) {
        return Settings::routeMapBase() + "/maps/dir/" + coord(lat1) + "," + coord(lon1) + "/" + coord(lat2) + "," +
               coord(lon2);
    }
};
