#pragma once
// The routes of a selection as a CSV file a spreadsheet opens as it is: RFC 4180 (fields
// apart by commas, lines ended by CR LF, a field with a comma, a quote or a line break
// in quotes, its quotes doubled), UTF-8 behind a byte order mark, without which some
// spreadsheets read the file in the system's old code page and garble every "ß". One
// header line, then one line per route, newest first:
//   receipt, start, end        the receipt number (empty where none), start and end in
//                              ISO 8601 with the local offset (2026-03-18T09:41:07+01:00)
//   from, to                   the addresses, their line breaks kept
//   distance, unit             the distance as stored, two decimals, and its unit
//   duration                   the trip time, hours:minutes:seconds
//   fare, currency             the route's stored total, two decimals, and its currency
//   tariff, driver             the tariff plan's name (empty for a trip of before)
// A text that a spreadsheet would take for a formula (one that starts with =, +, -, @, a
// tab or a carriage return, as an address may) gets a leading apostrophe, so that it shows
// as text and never runs.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RouteVO;

class RoutesCsv {
public:
    static constexpr const char* kMimeType = "text/csv";
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    // The whole file for the routes of `routes` at `selected`.
    static std::string of(const std::vector<std::shared_ptr<RouteVO>>& routes,
                          const std::vector<std::size_t>& selected);
    // One route's line, without its CR LF.
    static std::string line(const RouteVO& r);
    // A field as the file holds it: quoted where it must be.
    static std::string field(std::string_view text);
    // A text field: kept from being read as a formula, then quoted where it must be.
    static std::string textField(std::string_view text);
};
