/*
 * Builds the display texts for money, distance, speed, accuracy and places, and the links made
 * from coordinates. Rounded texts go through fixed, which works on decimal digits rather than on
 * the binary value; number writes a value unrounded, as the links need it. The method rounded
 * reads the text of fixed back, so a computed amount and a displayed one follow the same rule.
 * Wording comes from Lang and link bases from Settings.
 */
#include "eigeneKlasse/Formats.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "Sprache/Lang.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Settings.hpp"

std::string Formats::fixed(double v, int decimals) {
    if (!std::isfinite(v)) v = 0;
    // Rounded as the value reads, not as its binary form lies: the shortest text that
    // reads back as the value (2.675, 2.625), rounded half away from zero (2.68, 2.63).
    // Room for the largest double in fixed notation (309 digits).
    char buf[400];
    // The sign is set aside here and put back at the end, so halves move away from zero on both
    // sides: -2.675 becomes -2.68.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    std::string digits(buf, r.ptr);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // One digit decides, as a half goes up whatever follows it. For 2.675 at two decimals the
    // fraction is "675" and its third digit 5, so "267" is raised to "268" and reads 2.68 once the
    // point is back.
    const bool up = frac.size() > static_cast<std::size_t>(decimals) && frac[static_cast<std::size_t>(decimals)] >= '5';
    frac.resize(static_cast<std::size_t>(decimals), '0');
    std::string text = whole + frac;
    if (up) {
        // The carry runs left through the nines: 9.995 gives "999", which becomes "000" and, with
        // no digit left to raise, "1000", that is 10.00.
        std::size_t i = text.size();
        while (i > 0 && text[i - 1] == '9') text[--i] = '0';
        if (i == 0)
            text.insert(text.begin(), '1');
        else
            ++text[i - 1];
    }
    if (decimals > 0) text.insert(text.end() - decimals, '.');
    // A value that shows as zero has no sign (-0.001 reads 0.00).
    if (v < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(text.begin(), '-');
    return text;
}

std::string Formats::twoDecimals(double v) { return fixed(v, 2); }

double Formats::rounded(double v, int decimals) {
    const std::string text = fixed(v, decimals);
    double out = 0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

std::string Formats::money(double amount, const std::string& currency) { return twoDecimals(amount) + " " + currency; }

std::string Formats::minorUnitsText(std::int64_t units, int decimals) {
    // Negated as unsigned, because the smallest int64 has no positive counterpart and negating it
    // as signed would overflow.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    const std::size_t places = static_cast<std::size_t>(std::clamp(decimals, 0, 3));
    // Pads so that a digit stands before the point: 5 with two places becomes "005", then "0.05".
    if (digits.size() <= places) digits.insert(digits.begin(), places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.end() - static_cast<std::ptrdiff_t>(places), '.');
    return (units < 0 ? "-" : "") + digits;
}

std::string Formats::distance(double d, const std::string& unit) { return twoDecimals(d) + " " + unit; }

std::string Formats::distanceMeasure(const std::optional<std::string>& rule, double fixShare) {
    std::string out;
    if (rule == Odometer::storedName(Odometer::Rule::Speed))
        out = Lang::gps_speed;
    else if (rule == Odometer::storedName(Odometer::Rule::Positions))
        out = Lang::gps_positions;
    // NaN or a share outside 0 to 100 counts as unknown and is left out; the comma appears only
    // when a rule's text stands before it.
    if (std::isfinite(fixShare) && fixShare >= 0 && fixShare <= 100)
        out += (out.empty() ? "" : ", ") + Lang::fixes + " " + fixed(std::floor(fixShare), 0) + " %";
    return out;
}

std::string Formats::speed(double v) { return fixed(std::round(std::isfinite(v) ? v : 0), 0); }

std::string Formats::number(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[400];
    // Fixed notation is asked for because the default form may pick an exponent (1e-05 for
    // 0.00001), and these texts go into map links.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

std::string Formats::coordinate(double degrees) { return number(degrees); }

std::string Formats::coordinate4(double degrees) { return fixed(degrees, 4); }

std::string Formats::coordinates4(double lat, double lon) { return coordinate4(lat) + ", " + coordinate4(lon); }

std::string Formats::mapLink(double lat, double lon) {
    return Settings::mapsBase() + "/maps?q=" + coordinate(lat) + "," + coordinate(lon);
}

std::string Formats::routeLink(double fromLat, double fromLon, double toLat, double toLon) {
    return Settings::routeMapBase() + "/maps/dir/" + coordinate(fromLat) + "," + coordinate(fromLon) + "/" +
           coordinate(toLat) + "," + coordinate(toLon);
}

Formats::Shared Formats::positionShare(const std::string& address, double lat, double lon) {
    return {address, address + "\n\n" + mapLink(lat, lon) + "\n\nService from: " + AppVars::Application_name + ":\n" +
                         Settings::downloadPage()};
}

std::string Formats::accuracy(double metres) {
    return "(" + Lang::accuracy + ": " + fixed(std::floor(std::isfinite(metres) ? metres + 0.5 : 0), 0) + " meter)";
}

std::string Formats::oneLine(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::string line;
    // Runs up to and including the text's end, so that what follows the last line feed is a part
    // too. "A\r\n\nB " gives the parts "A", an empty one and "B", joined as "A, B"; an empty text
    // gives one empty part and so an empty line.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t next = std::min(text.find('\n', at), text.size());
        std::string_view part(text.data() + at, next - at);
        while (!part.empty() && blank(part.front())) part.remove_prefix(1);
        while (!part.empty() && blank(part.back())) part.remove_suffix(1);
        if (!part.empty()) line.append(line.empty() ? "" : ", ").append(part);
        at = next + 1;
    }
    return line;
}
