#include "Date.hpp"

#include <atomic>
#include <chrono>
#include <ctime>
#include <string_view>

namespace rt {

namespace {

// Years on either side of 1970 that a Date's milliseconds reach (about 292 million), rounded up.
constexpr std::int64_t kYearsHeld = 300'000'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    std::int64_t era = floorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The proleptic Gregorian date of a day count since 1970-01-01.
void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Local minus UTC in seconds at `secs` (0 where the zone data has no answer).
std::int64_t utcOffsetAt(std::int64_t secs) {
    auto t = static_cast<std::time_t>(secs);
    std::tm tm{};
    return localtime_r(&t, &tm) ? tm.tm_gmtoff : 0;
}

// The local calendar parts of `d`, from the offset and day arithmetic alone.
struct Parts {
    std::int64_t year;
    int month, day, hour, minute, second, millisecond;
    std::int64_t offsetSeconds;
};
Parts partsOf(Date d, LocalOffsets* offsets = nullptr) {
    const std::int64_t secs = floorDiv(d.ms, 1000);
    Parts p{};
    p.offsetSeconds = offsets ? offsets->secondsAt(secs) : utcOffsetAt(secs);
    p.millisecond = static_cast<int>(d.ms - secs * 1000);
    const std::int64_t local = secs + p.offsetSeconds;
    const std::int64_t days = floorDiv(local, 86400);
    const std::int64_t inDay = local - days * 86400;
    civilFromDays(days, p.year, p.month, p.day);
    p.hour = static_cast<int>(inDay / 3600);
    p.minute = static_cast<int>(inDay / 60 % 60);
    p.second = static_cast<int>(inDay % 60);
    return p;
}

int daysInMonth(std::int64_t y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

class SystemDateSource : public DateSource {
public:
    Date now() const override {
        using namespace std::chrono;
        return {duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()};
    }
};

std::atomic<DateSource*> g_source{nullptr};

}  // namespace

LocalTime toLocal(Date d) {
    const Parts p = partsOf(d);
    return {static_cast<int>(p.year),
            p.month,
            p.day,
            p.hour,
            p.minute,
            p.second,
            p.millisecond,
            static_cast<int>(p.offsetSeconds / 60)};
}

Date fromLocal(const LocalTime& lt) {
    std::tm tm{};
    tm.tm_year = lt.year - 1900;
    tm.tm_mon = lt.month - 1;
    tm.tm_mday = lt.day;
    tm.tm_hour = lt.hour;
    tm.tm_min = lt.minute;
    tm.tm_sec = lt.second;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return {static_cast<std::int64_t>(t) * 1000 + lt.millisecond};
}

std::int64_t dayNumber(int year, int month, int day) { return daysFromCivil(year, month, day); }

int isoWeekday(int year, int month, int day) {
    // 1970-01-01 was a Thursday, day 3 of a week counted from Monday = 0.
    const std::int64_t fromMonday = daysFromCivil(year, month, day) + 3;
    return static_cast<int>(fromMonday - floorDiv(fromMonday, 7) * 7) + 1;
}

std::int64_t LocalOffsets::secondsAt(std::int64_t secs) {
    const std::int64_t day = floorDiv(secs, 86400);
    if (day == day_) return offset_;
    // A day with the same offset at both ends has no change in it; one with a change is
    // asked date by date.
    const std::int64_t first = utcOffsetAt(day * 86400);
    const bool even = first == utcOffsetAt(day * 86400 + 86399);
    day_ = even ? day : INT64_MIN;
    offset_ = first;
    return even ? first : utcOffsetAt(secs);
}

std::string toIsoLocal(Date d) {
    char buf[kIsoLocalMax];
    return std::string(buf, writeIsoLocal(buf, d));
}

char* writeIsoLocal(char* out, Date d, LocalOffsets* offsets) {
    // Written from the parts, digit by digit: this runs for every stored date of every save.
    const Parts t = partsOf(d, offsets);
    std::int64_t off = t.offsetSeconds;
    const char sign = off < 0 ? '-' : '+';
    if (off < 0) off = -off;
    char* p = out;
    const auto put = [&p](std::int64_t v, int width) {
        char* end = p + width;
        for (char* q = end; q > p; v /= 10) *--q = static_cast<char>('0' + v % 10);
        p = end;
    };
    if (t.year >= 0 && t.year <= 9999) {
        put(t.year, 4);
    } else {
        // Beyond four digits: the expanded form, a sign and at least six digits.
        *p++ = t.year < 0 ? '-' : '+';
        const std::int64_t y = t.year < 0 ? -t.year : t.year;
        int width = 6;
        for (std::int64_t k = 1000000; width < 18 && y >= k; k *= 10) ++width;
        put(y, width);
    }
    const auto field = [&](char before, std::int64_t v, int width) {
        *p++ = before;
        put(v, width);
    };
    field('-', t.month, 2);
    field('-', t.day, 2);
    field('T', t.hour, 2);
    field(':', t.minute, 2);
    field(':', t.second, 2);
    field('.', t.millisecond, 3);
    field(sign, off / 3600, 2);
    field(':', off / 60 % 60, 2);
    if (off % 60 != 0) field(':', off % 60, 2);  // local mean time: offsets with seconds
    return p;
}

bool parseIso(std::string_view text, Date& out) {
    // [±YYYYYY|YYYY]-MM-DDTHH:MM:SS[.fff][Z|+HH:MM[:SS]|-HH:MM[:SS]|+HHMM]; without an
    // offset: local time. The expanded year (a sign, six digits or more) is read with an
    // offset only.
    auto digitsIn = [](std::string_view s, std::size_t at, std::size_t n, auto& v) {
        if (at + n > s.size()) return false;
        v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    std::string_view s = text;
    std::int64_t y = 0;
    bool expanded = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        const std::size_t dash = s.find('-', 1);
        if (dash == std::string_view::npos || dash < 7 || dash > 19 || !digitsIn(s, 1, dash - 1, y)) return false;
        // A year beyond every date that milliseconds in 64 bits can hold is no date of ours;
        // the day arithmetic below stays well inside 64 bits for the years this lets through.
        if (y > kYearsHeld) return false;
        if (s[0] == '-') y = -y;
        s.remove_prefix(dash - 4);  // the rest reads as after a four-digit year
        expanded = true;
    }
    auto digits = [&](std::size_t at, std::size_t n, int& v) { return digitsIn(s, at, n, v); };
    int y4, mo, d, h, mi, se, ms = 0;
    if (!digits(0, 4, y4) && !expanded) return false;
    if (!expanded) y = y4;
    if (s.size() < 19 || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' || !digits(8, 2, d) ||
        (s[10] != 'T' && s[10] != ' ') || !digits(11, 2, h) || s[13] != ':' || !digits(14, 2, mi) || s[16] != ':' ||
        !digits(17, 2, se))
        return false;
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        std::size_t n = 0;
        int scale = 100;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++n) {
            ms += (s[i] - '0') * scale;
            scale /= 10;
        }
        if (n == 0) return false;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || se > 59) return false;
    if (i == s.size()) {
        if (expanded) return false;
        out = fromLocal({static_cast<int>(y), mo, d, h, mi, se, ms, 0});
        return true;
    }
    int offSec = 0;
    if (s[i] == 'Z' && i + 1 == s.size()) {
        offSec = 0;
    } else if (s[i] == '+' || s[i] == '-') {
        int oh, om, os = 0;
        std::size_t j = i + 1;
        if (!digits(j, 2, oh)) return false;
        j += 2;
        const bool colon = j < s.size() && s[j] == ':';
        if (colon) ++j;
        if (!digits(j, 2, om) || oh > 23 || om > 59) return false;
        j += 2;
        if (colon && j < s.size() && s[j] == ':') {
            if (!digits(j + 1, 2, os) || os > 59) return false;
            j += 3;
        }
        if (j != s.size()) return false;
        offSec = (oh * 3600 + om * 60 + os) * (s[i] == '-' ? -1 : 1);
    } else {
        return false;
    }
    const std::int64_t secs = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offSec;
    // secs * 1000 + ms, refused where it leaves 64 bits; before the epoch from the second
    // after, so that the very first millisecond a Date holds reads too.
    const bool before = secs < 0;
    std::int64_t total = 0;
    if (__builtin_mul_overflow(before ? secs + 1 : secs, 1000, &total) ||
        __builtin_add_overflow(total, before ? ms - 1000 : ms, &total))
        return false;
    out = {total};
    return true;
}

DateSource& dateSource() {
    static SystemDateSource system;
    DateSource* s = g_source.load();
    return s ? *s : system;
}

void setDateSource(DateSource* s) { g_source = s; }

}  // namespace rt
