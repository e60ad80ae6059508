#pragma once
// Dates: milliseconds since the epoch, read in the device's local time zone.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

struct Date {
    std::int64_t ms = 0;  // since 1970-01-01T00:00:00Z
    bool operator==(const Date&) const = default;
};

struct LocalTime {
    int year, month, day;  // month 1..12
    int hour, minute, second, millisecond;
    int utcOffsetMinutes;  // local minus UTC
};
LocalTime toLocal(Date d);           // device time zone (TZ)
Date fromLocal(const LocalTime& t);  // ignores utcOffsetMinutes

// ISO 8601 with milliseconds and the local offset, e.g. 2016-03-05T07:04:09.123+01:00.
std::string toIsoLocal(Date d);
bool parseIso(std::string_view s, Date& out);  // accepts an offset or Z

// Where "now" comes from; tests replace it.
class DateSource {
public:
    virtual ~DateSource() = default;
    virtual Date now() const = 0;
};
DateSource& dateSource();
void setDateSource(DateSource* s);  // nullptr restores the system clock

}  // namespace rt
