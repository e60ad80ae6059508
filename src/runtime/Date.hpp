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
Date fromLocal(const LocalTime& t);  // ignores utcOffsetMinutes; days and months past their end carry over
// Days since 1970-01-01 of a calendar date (proleptic Gregorian), and its day of the
// week: 1 = Monday … 7 = Sunday.
std::int64_t dayNumber(int year, int month, int day);
int isoWeekday(int year, int month, int day);

// The device zone's offsets for a run of dates written together (one save): each UTC day
// whose offset is the same at its first and its last second is asked once. Valid while the
// device's zone stays as it is; one per thread.
class LocalOffsets {
public:
    std::int64_t secondsAt(std::int64_t secs);  // local minus UTC

private:
    std::int64_t day_ = INT64_MIN;  // the UTC day whose offset is known
    std::int64_t offset_ = 0;
};

// ISO 8601 with milliseconds and the local offset, e.g. 2016-03-05T07:04:09.123+01:00.
std::string toIsoLocal(Date d);
// The same written at `out`, which has room for kIsoLocalMax bytes; returns the end.
// With `offsets` the zone is asked through them.
constexpr std::size_t kIsoLocalMax = 48;
char* writeIsoLocal(char* out, Date d, LocalOffsets* offsets = nullptr);
bool parseIso(std::string_view s, Date& out);  // accepts an offset or Z

// Where "now" comes from; tests replace it. now() is called from the store's threads too
// (the date in the name of a file kept aside).
class DateSource {
public:
    virtual ~DateSource() = default;
    virtual Date now() const = 0;
};
DateSource& dateSource();
void setDateSource(DateSource* s);  // nullptr restores the system clock

}  // namespace rt
