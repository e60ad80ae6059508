#pragma once
// The stored record: the saved settings and both stored lists, as one entry of the local
// store. A fresh Speicher holds the record's own defaults; two of them differ from the
// global state's (gwarnungakust true, backgoundurl_appstorage empty text).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "VO/StoredValue.hpp"
#include "runtime/Value.hpp"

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
    rt::Value::Array routeArray;   // stored route records, newest first
    rt::Value::Array positionarr;  // stored position records, newest first

    // Every field by name, in order. Consumes the two lists (they can be large).
    rt::Value takeValue();
    // Sets the field called `name` from a stored value. Unknown names are ignored; a value
    // of the wrong type leaves the field at what it holds.
    void setByName(std::string_view name, rt::Value v);

private:
    static std::span<const RecordField<Speicher>> fields();  // all but the two lists
};
