#include "store/JsonWriter.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/Date.hpp"

namespace store {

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

// Writes `s` as a JSON string at `p`, which has room for 6 bytes per byte of `s` plus
// the quotes (the longest escape); returns the end.
char* writeString(char* p, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    *p++ = '"';
    for (std::size_t i = 0; i < s.size();) {
        if (i + 8 <= s.size() && plainWord(s.data() + i)) {
            std::memcpy(p, s.data() + i, 8);
            p += 8;
            i += 8;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (kPlain[c]) {
            *p++ = s[i++];
            continue;
        }
        if (c >= 0x80) {
            const std::size_t n = utf8Length(s, i);
            if (n == 0) {
                std::memcpy(p, "\xEF\xBF\xBD", 3);
                p += 3;
                ++i;
            } else {
                std::memcpy(p, s.data() + i, n);
                p += n;
                i += n;
            }
            continue;
        }
        *p++ = '\\';
        switch (c) {
        case '"':
            *p++ = '"';
            break;
        case '\\':
            *p++ = '\\';
            break;
        case '\n':
            *p++ = 'n';
            break;
        case '\r':
            *p++ = 'r';
            break;
        case '\t':
            *p++ = 't';
            break;
        default:
            std::memcpy(p, "u00", 3);
            p[3] = hex[c >> 4];
            p[4] = hex[c & 15];
            p += 5;
        }
        ++i;
    }
    *p++ = '"';
    return p;
}

// The shortest text that reads back as `d` (what std::to_chars gives), found quickly for
// the common numbers: whole numbers of up to five digits (from 100000 on the exponent
// form can be shorter) and 1 <= |d| < 1e9 with at most 15 significant digits. False for
// everything else, which takes the general path. Writes at `p` (room for 32 bytes) and
// returns the end, or nullptr when it does not apply.
//
// With 15 significant digits the grid of decimals is coarser than the spacing of doubles,
// so at most one of them reads back as d: the one nearest to d, m / 10^k. If it does, the
// shortest text is m without its trailing zeros. m is decided exactly with the residual
// d * 10^k - m, which fma gives without rounding here; an exact half takes the general path.
char* writeDecimal(char* p, double d) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    const double a = std::fabs(d);
    if (a < 1e5 && d == std::trunc(d) && !(d == 0 && std::signbit(d)))
        return std::to_chars(p, p + 8, static_cast<int>(d)).ptr;
    if (!(a >= 1 && a < 1e9) || d == std::trunc(d)) return nullptr;
    int intDigits = 1;
    while (intDigits < 9 && a >= kPow10[intDigits]) ++intDigits;
    int k = 15 - intDigits;
    const double scale = kPow10[k];
    double m = std::nearbyint(a * scale);
    const double r = std::fma(a, scale, -m);
    if (r == 0.5 || r == -0.5) return nullptr;
    if (r > 0.5) m += 1;
    if (r < -0.5) m -= 1;
    if (m / scale != a) return nullptr;
    auto digits = static_cast<std::int64_t>(m);
    while (digits % 10000 == 0) {  // d is not whole, so a fractional digit stays
        digits /= 10000;
        k -= 4;
    }
    while (digits % 10 == 0) {
        digits /= 10;
        --k;
    }
    if (d < 0) *p++ = '-';
    char* e = std::to_chars(p, p + 16, digits).ptr;
    std::memmove(e - k + 1, e - k, static_cast<std::size_t>(k));  // room for the point
    e[-k] = '.';
    return e + 1;
}

}  // namespace

JsonWriter::JsonWriter(std::string& out) : JsonWriter([&out](std::string_view piece) { out += piece; }) {}

// The buffer is sized once (and filled once: resize writes zeros) and then reused.
JsonWriter::JsonWriter(Sink sink) : sink_(std::move(sink)) {}

JsonWriter::~JsonWriter() { handOn(); }

void JsonWriter::handOn() {
    if (used_ == 0) return;
    sink_(std::string_view(buf_.data(), used_));
    handedOn_ += used_;
    used_ = 0;
}

// The buffer grows to a piece as the text does: a small record costs no more than its size.
void JsonWriter::makeRoom(std::size_t n) {
    if (buf_.size() < kPiece) {
        buf_.resize(std::max(used_ + n, std::min(std::max(2 * buf_.size(), kFirstRoom), kPiece)));
        return;
    }
    handOn();
    if (buf_.size() < n) buf_.resize(n);  // one text longer than a piece
}

void JsonWriter::open(char c) {
    separate();
    put(std::string_view(&c, 1));
    comma_ = false;
}

void JsonWriter::close(char c) {
    put(std::string_view(&c, 1));
    comma_ = true;
}

void JsonWriter::null() {
    separate();
    put("null");
}

void JsonWriter::boolean(bool b) {
    separate();
    put(b ? "true" : "false");
}

void JsonWriter::number(double d) {
    separate();
    if (std::isnan(d)) {
        put("null");  // not-a-number and unset reals
        return;
    }
    if (std::isinf(d)) {
        put(d > 0 ? "\"Infinity\"" : "\"-Infinity\"");  // JSON has no number for it; null would read back as NaN
        return;
    }
    char* p = room(32);
    char* end = writeDecimal(p, d);
    if (!end) end = std::to_chars(p, p + 32, d).ptr;  // shortest text that reads back the same
    advanceTo(end);
}

void JsonWriter::text(std::string_view s) {
    separate();
    advanceTo(writeString(room(6 * s.size() + 2), s));
}

void JsonWriter::date(rt::Date d) {  // ISO text needs no escapes
    separate();
    char* p = room(rt::kIsoLocalMax + 2);
    *p++ = '"';
    p = rt::writeIsoLocal(p, d, &offsets_);
    *p++ = '"';
    advanceTo(p);
}

void JsonWriter::beginArray() { open('['); }
void JsonWriter::endArray() { close(']'); }
void JsonWriter::beginObject() { open('{'); }
void JsonWriter::endObject() { close('}'); }

void JsonWriter::key(std::string_view k) {
    separate();
    char* end = writeString(room(6 * k.size() + 3), k);
    *end++ = ':';
    advanceTo(end);
    comma_ = false;
}

}  // namespace store
