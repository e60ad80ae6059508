#pragma once
// The stored record: the saved settings and both stored lists, as one entry of the local
// store. A fresh Speicher holds the record's own defaults; two of them differ from the
// global state's (gwarnungakust true, backgoundurl_appstorage empty text).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "VO/StoredValue.hpp"
#include "runtime/Value.hpp"
#include "runtime/ValueWriter.hpp"

class RouteVO;
class PositionVO;

class Speicher {
public:
    std::string driverimgurl = "assets/driver.png";  // always written like this, never read
    double grundpreis = 2.8;
    double wartezeit = 24;
    double freieSekunden = 0;
    double preis = 1.8;
    std::string currency = "Euro";
    std::string unit = "km";
    std::string maseinheitgesch = "km/h";
    std::string driver_name = "Mirko Tavelin";
    std::string backgroundurl = "assets/bild/Driver.png";
    std::optional<std::string> backgoundurl_appstorage = std::string();
    double speed_limit = 50;
    bool is_speed_limit = false;
    bool gwarnungakust = true;
    int startcounter = 0;
    std::string notification_intervall = "weekly";
    bool notification_route = false;
    std::optional<std::string> current_Language;
    std::vector<std::shared_ptr<RouteVO>> routeArray;      // newest first
    std::vector<std::shared_ptr<PositionVO>> positionarr;  // newest first

    // Every field by name, in order, the lists last: written straight from the records.
    void writeTo(rt::ValueWriter& w) const;
    // Sets the field called `name` from a stored value. Unknown names are ignored; a value
    // of the wrong type leaves the field at what it holds (both return false). A stored list
    // becomes fresh records, property by property through their setters; elements that are
    // not records are skipped.
    bool setByName(std::string_view name, const rt::Value& v);
    // The same for a field that is no list.
    bool setByName(std::string_view name, const StoredScalar& v);

    static std::span<const RecordField<Speicher>> fields();  // all but the two lists
};
