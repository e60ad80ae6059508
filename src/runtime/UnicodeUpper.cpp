/*
 * Decodes UTF-8 text, maps each code point on its own through a sorted table and encodes the
 * result again, so malformed bytes come out as U+FFFD.
 */
#include <algorithm>

#include "Text.hpp"
#include "UnicodeUpperTable.hpp"
#include "Utf8.hpp"

namespace rt {

std::string toUpperUnicode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const detail::UpperMapping* begin = detail::kUpperTable;
    const detail::UpperMapping* end = begin + detail::kUpperTableSize;
    for (char32_t c : utf8::decode(s)) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
            continue;
        }
        auto it = std::lower_bound(begin, end, c, [](const detail::UpperMapping& m, char32_t v) { return m.from < v; });
        if (it == end || it->from != c) {
            utf8::append(out, c);
            continue;
        }
        // One code point may turn into up to three, so the result can outgrow the reserved size.
        for (char32_t t : it->to)
            if (t) utf8::append(out, t);
    }
    return out;
}

}  // namespace rt
