#include "platform/qt/JsonWriter.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/Date.hpp"

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    const auto cont = [&](std::size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        if (c == 0xE0 && b(i + 1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(i + 1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        if (c == 0xF0 && b(i + 1) < 0x90) return 0;
        if (c == 0xF4 && b(i + 1) >= 0x90) return 0;
        return 4;
    }
    return 0;
}

// Bytes that go into a JSON string as they are: printable ASCII but the quote and the
// backslash. A table, because every byte of every saved text is looked up.
constexpr auto kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return t;
}();

// True when none of the eight bytes at p needs a look of its own (all are in kPlain).
bool plainWord(const char* p) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t low = (v - 0x20 * ones) & ~v & highs;  // a byte below 0x20
    return !((v & highs) | low | hasZero(v ^ ('"' * ones)) | hasZero(v ^ ('\\' * ones)));
}

void appendString(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    std::size_t run = 0;  // start of the bytes that are copied as they are
    const auto flush = [&](std::size_t upTo) { out.append(s.substr(run, upTo - run)); };
    for (std::size_t i = 0; i < s.size();) {
        if (i + 8 <= s.size() && plainWord(s.data() + i)) {
            i += 8;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (kPlain[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (std::size_t n = utf8Length(s, i)) {
                i += n;
                continue;
            }
            flush(i);
            out += "\xEF\xBF\xBD";
        } else {
            flush(i);
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
            }
        }
        run = ++i;
    }
    flush(s.size());
    out += '"';
}

// The shortest text that reads back as `d` (what std::to_chars gives), found quickly for
// the common numbers: whole numbers of up to five digits (from 100000 on the exponent
// form can be shorter) and 1 <= |d| < 1e9 with at most 15 significant digits. False for
// everything else, which takes the general path.
//
// With 15 significant digits the grid of decimals is coarser than the spacing of doubles,
// so at most one of them reads back as d: the one nearest to d, m / 10^k. If it does, the
// shortest text is m without its trailing zeros. m is decided exactly with the residual
// d * 10^k - m, which fma gives without rounding here; an exact half takes the general path.
bool appendDecimal(std::string& out, double d) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    const double a = std::fabs(d);
    if (a < 1e5 && d == std::trunc(d) && !(d == 0 && std::signbit(d))) {
        char buf[8];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<int>(d)).ptr);
        return true;
    }
    if (!(a >= 1 && a < 1e9) || d == std::trunc(d)) return false;
    int intDigits = 1;
    while (intDigits < 9 && a >= kPow10[intDigits]) ++intDigits;
    int k = 15 - intDigits;
    const double p = kPow10[k];
    double m = std::nearbyint(a * p);
    const double r = std::fma(a, p, -m);
    if (r == 0.5 || r == -0.5) return false;
    if (r > 0.5) m += 1;
    if (r < -0.5) m -= 1;
    if (m / p != a) return false;
    auto digits = static_cast<std::int64_t>(m);
    while (digits % 10 == 0) {  // d is not whole, so a fractional digit stays
        digits /= 10;
        --k;
    }
    char buf[24];
    char* e = std::to_chars(buf, buf + sizeof buf, digits).ptr;
    if (d < 0) out += '-';
    out.append(buf, static_cast<std::size_t>(e - buf - k));
    out += '.';
    out.append(e - k, static_cast<std::size_t>(k));
    return true;
}

}  // namespace

void JsonWriter::separate() {
    if (comma_) out_ += ',';
    comma_ = true;
}

void JsonWriter::open(char c) {
    separate();
    out_ += c;
    comma_ = false;
}

void JsonWriter::close(char c) {
    out_ += c;
    comma_ = true;
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

void JsonWriter::boolean(bool b) {
    separate();
    out_ += b ? "true" : "false";
}

void JsonWriter::number(double d) {
    separate();
    if (!std::isfinite(d)) {
        out_ += "null";  // not-a-number and unset reals
        return;
    }
    if (appendDecimal(out_, d)) return;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back the same
    out_.append(buf, r.ptr);
}

void JsonWriter::text(std::string_view s) {
    separate();
    appendString(out_, s);
}

void JsonWriter::date(rt::Date d) {
    separate();
    appendString(out_, rt::toIsoLocal(d));
}

void JsonWriter::beginArray() { open('['); }
void JsonWriter::endArray() { close(']'); }
void JsonWriter::beginObject() { open('{'); }
void JsonWriter::endObject() { close('}'); }

void JsonWriter::key(std::string_view k) {
    separate();
    appendString(out_, k);
    out_ += ':';
    comma_ = false;
}
