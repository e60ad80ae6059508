#pragma once
// The texts of money, distance, speed and coordinates, and the map and route links:
// the one place every screen, dialog and share text takes them from.
#include <cstdint>
#include <optional>
#include <string>

class Formats {
public:
    Formats() = delete;

    // Exactly two decimals with a point ("2.80"), rounded half away from zero as the
    // value reads (2.675 and 2.625 read 2.68 and 2.63); a value that is no finite number
    // reads 0.00, and a value that rounds to zero never shows a minus sign.
    static std::string twoDecimals(double v);
    // The value as its text with `decimals` decimals reads (the same rounding): 2.675 at
    // two decimals is 2.68; a value that is no finite number is 0.
    static double rounded(double v, int decimals);
    // The value with two decimals, one blank, the currency: 2.8 in Euro reads "2.80 Euro".
    static std::string money(double amount, const std::string& currency);
    // A count of a currency's smallest units as its amount's text, with that many
    // `decimals` (0 to 3): 1234 reads "12.34" with 2, "1234" with 0; -5 reads "-0.05".
    static std::string minorUnitsText(std::int64_t units, int decimals);
    // The value with two decimals, one blank, the unit: "0.00 km".
    static std::string distance(double d, const std::string& unit);
    // The speed rounded to a whole number ("87"); no finite number reads "0".
    static std::string speed(double v);
    // The shortest decimal text that reads back as the same value, never with an
    // exponent (50, 4.5, 3.79); no finite number reads "0".
    static std::string number(double v);
    // A coordinate in the shortest decimal text that reads back as the same value
    // (52.52, -74.010101), never with an exponent; no finite number reads "0".
    static std::string coordinate(double degrees);
    // One coordinate with four decimals: "-74.0101".
    static std::string coordinate4(double degrees);
    // Both coordinates with four decimals: "52.5200, 13.4050".
    static std::string coordinates4(double lat, double lon);
    // MAPS_BASE + "/maps?q=" + lat "," lon.
    static std::string mapLink(double lat, double lon);
    // ROUTE_MAP_BASE + "/maps/dir/" + lat "," lon "/" lat "," lon.
    static std::string routeLink(double fromLat, double fromLon, double toLat, double toLon);

    // The accuracy of a fix in whole metres, halves rounded up: 4.5 reads
    // "(accuracy: 5 meter)" in English; a value that is not finite reads 0.
    static std::string accuracy(double metres);

    // An address of several lines on one: each line without its surrounding blanks,
    // the lines that are left joined by ", " ("Am Markt 4, 10117 Berlin").
    static std::string oneLine(const std::string& text);

    // How a route's distance was measured, from its stored rule and share of seconds
    // with fixes: "GPS speed, fixes 98 %" (whole percent, rounded down, so that 100 %
    // means every second). Either part alone where the other is unknown (unset, or a rule
    // this version does not know); empty where both are, as for a route stored before.
    static std::string distanceMeasure(const std::optional<std::string>& rule, double fixShare);

    // The text that shares a place: the address as the subject; the body the address,
    // an empty line, the map link, an empty line, "Service from: <app name>:" and the
    // download page, one line feed between lines and none after the last.
    struct Shared {
        std::string subject, body;
    };
    static Shared positionShare(const std::string& address, double lat, double lon);

private:
    static std::string fixed(double v, int decimals);
};
