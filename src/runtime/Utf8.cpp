/*
 * Converts between UTF-8 and code points. Decoding, validating, counting and finding offsets all
 * step through one reader, so they agree on where a code point begins and on how many a malformed
 * stretch yields. The reader takes its first byte unchecked, so callers keep `i` below the size.
 */
#include "Utf8.hpp"

namespace rt::utf8 {

namespace {
// Reads one code point at `i` and moves `i` past it; a malformed sequence sets `bad`.
char32_t next(std::string_view s, std::size_t& i, bool* bad = nullptr) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 1) {
        ++i;
        return b;
    }
    // Skips one byte only, so a valid character right after a bad lead byte is still read; a
    // cut-off E2 82 at the end gives two U+FFFD.
    const auto malformed = [&] {
        if (bad) *bad = true;
        ++i;
        return char32_t{0xFFFD};
    };
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return malformed();
    // The mask keeps the lead byte's payload bits. For E2 82 AC `len` is 3, the mask 0x0F leaves
    // 2, and the two continuation bytes make it 0x20AC.
    char32_t c = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cb & 0xC0) != 0x80) return malformed();
        c = (c << 6) | (cb & 0x3F);
    }
    // The smallest code point each length may carry, indexed by `len`. C0 80 decodes to 0, which
    // is below 0x80, so it is refused as overlong.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return malformed();
    i += static_cast<std::size_t>(len);
    return c;
}
}  // namespace

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) out.push_back(next(s, i));
    return out;
}

void append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) append(out, c);
    return out;
}

bool valid(std::string_view s) {
    bool bad = false;
    for (std::size_t i = 0; i < s.size() && !bad;) next(s, i, &bad);
    return !bad;
}

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) next(s, i);
    return n;
}

std::size_t offsetOf(std::string_view s, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < index && i < s.size(); ++n) next(s, i);
    return i;
}

}  // namespace rt::utf8
