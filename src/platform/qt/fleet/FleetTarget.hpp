#pragma once
// The fleet database's connection string (a libpq URI or key=value string, as
// QUENTARO_FLEET_DB holds it) and the one form of it that is ever shown: user, host, port
// and database, never the password or any other option.
#include <string>

class FleetTarget {
public:
    explicit FleetTarget(std::string conninfo);

    // libpq could read it.
    bool readable() const { return readable_; }
    const std::string& conninfo() const { return conninfo_; }
    // "meter@db.example.com:5432/fleet"; what the string leaves to libpq's defaults is left
    // out. "an unreadable connection string" when libpq cannot read it.
    const std::string& shown() const { return shown_; }

private:
    std::string conninfo_;
    std::string shown_;
    bool readable_ = false;
};
