/*
 * Assembles the CSV text: byte order mark, header, then one line for each selected index. Free
 * texts pass through textField, while numbers, dates and durations go in directly, so a negative
 * number gets no apostrophe.
 */
#include "eigeneKlasse/RoutesCsv.hpp"

#include <cmath>
#include <iterator>

#include "VO/RouteVO.hpp"
#include "eigeneKlasse/AppVars.hpp"
#include "eigeneKlasse/Formats.hpp"
#include "runtime/Date.hpp"

namespace {
// The order must match the cells array in line(); a column added or moved here has to change there
// too.
constexpr const char* kHeader = "receipt,start,end,from,to,distance,unit,duration,fare,currency,tariff,driver";

// ISO 8601 to the second with the local offset; empty for no date.
std::string isoSeconds(const std::optional<rt::Date>& d) {
    if (!d) return {};
    std::string iso = rt::toIsoLocal(*d);
    const auto t = iso.find('T');
    const auto dot = iso.find('.', t);
    // Takes out the dot and three digits and keeps the offset: 09:41:07.250+01:00 becomes
    // 09:41:07+01:00.
    if (t != std::string::npos && dot != std::string::npos) iso.erase(dot, 4);  // the milliseconds
    return iso;
}

// A value that is not finite gives an empty cell instead of a word such as "nan".
std::string number(double v) { return std::isfinite(v) ? Formats::twoDecimals(v) : std::string(); }
}  // namespace

// Text without special characters is returned unchanged; otherwise Bar "Ost" becomes "Bar
// ""Ost""".
std::string RoutesCsv::field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// The apostrophe goes on before quoting, so it lands inside the quotes: =1,2 becomes "'=1,2". The
// test for empty comes first because front() needs a character.
std::string RoutesCsv::textField(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return field("'" + std::string(text));
    return field(text);
}

std::string RoutesCsv::line(const RouteVO& r) {
    const std::string cells[] = {
        r.receiptnumber() > 0 ? std::to_string(r.receiptnumber()) : std::string(),
        isoSeconds(r.startdate()),
        isoSeconds(r.zieldate()),
        textField(r.startadresse().value_or("")),
        textField(r.zieladresse().value_or("")),
        number(r.gefahreneStrecke()),
        textField(r.unit().value_or("")),
        std::isfinite(r.gefahreneZeit()) ? AppVars::convert_to_Zeit_String(r.gefahreneZeit()) : std::string(),
        number(r.gesamtbetrag()),
        textField(r.currency().value_or("")),
        textField(r.tariffname().value_or("")),
        textField(r.drivername().value_or("")),
    };
    std::string out;
    // The comma goes before every cell but the first, and empty cells keep theirs, so the columns
    // stay aligned.
    for (std::size_t i = 0; i < std::size(cells); ++i) out.append(i ? "," : "").append(cells[i]);
    return out;
}

std::string RoutesCsv::of(const std::vector<std::shared_ptr<RouteVO>>& routes,
                          const std::vector<std::size_t>& selected) {
    std::string out(kByteOrderMark);
    out.reserve(out.size() + 128 * (selected.size() + 1));
    out.append(kHeader).append("\r\n");
    // The indices are used unchecked and must come from this same list.
    for (std::size_t i : selected) out.append(line(*routes[i])).append("\r\n");
    return out;
}
