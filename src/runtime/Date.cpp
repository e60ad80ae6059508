#include "Date.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace rt {

namespace {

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

int daysInMonth(int y, int m) {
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

DateSource* g_source = nullptr;

}  // namespace

LocalTime toLocal(Date d) {
    std::int64_t secs = floorDiv(d.ms, 1000);
    auto t = static_cast<std::time_t>(secs);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(d.ms - secs * 1000), static_cast<int>(tm.tm_gmtoff / 60)};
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

std::string toIsoLocal(Date d) {
    LocalTime t = toLocal(d);
    int off = t.utcOffsetMinutes;
    const char sign = off < 0 ? '-' : '+';
    if (off < 0) off = -off;
    if (t.year < 0 || t.year > 9999) {
        char buf[64];  // outside four digits: the general form
        int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", t.year, t.month, t.day,
                              t.hour, t.minute, t.second, t.millisecond, sign, off / 60, off % 60);
        return std::string(buf, static_cast<std::size_t>(n));
    }
    // Written digit by digit: this runs for every stored date of every save.
    std::string out = "0000-00-00T00:00:00.000+00:00";
    const auto put = [&out](std::size_t end, int v) {
        for (std::size_t i = end; v > 0; --i, v /= 10) out[i - 1] = static_cast<char>('0' + v % 10);
    };
    put(4, t.year);
    put(7, t.month);
    put(10, t.day);
    put(13, t.hour);
    put(16, t.minute);
    put(19, t.second);
    put(23, t.millisecond);
    out[23] = sign;
    put(26, off / 60);
    put(29, off % 60);
    return out;
}

bool parseIso(const std::string& s, Date& out) {
    // YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM|-HH:MM|+HHMM]; without an offset: local time.
    auto digits = [&](std::size_t at, std::size_t n, int& v) {
        if (at + n > s.size()) return false;
        v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, se, ms = 0;
    if (!digits(0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' || !digits(8, 2, d) ||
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
        out = fromLocal({y, mo, d, h, mi, se, ms, 0});
        return true;
    }
    int offMin = 0;
    if (s[i] == 'Z' && i + 1 == s.size()) {
        offMin = 0;
    } else if (s[i] == '+' || s[i] == '-') {
        int oh, om;
        std::size_t j = i + 1;
        if (!digits(j, 2, oh)) return false;
        j += 2;
        if (j < s.size() && s[j] == ':') ++j;
        if (!digits(j, 2, om) || j + 2 != s.size() || oh > 23 || om > 59) return false;
        offMin = (oh * 60 + om) * (s[i] == '-' ? -1 : 1);
    } else {
        return false;
    }
    std::int64_t secs = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offMin * 60;
    out = {secs * 1000 + ms};
    return true;
}

DateSource& dateSource() {
    static SystemDateSource system;
    return g_source ? *g_source : system;
}

void setDateSource(DateSource* s) { g_source = s; }

}  // namespace rt
