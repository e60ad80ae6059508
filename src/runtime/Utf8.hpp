#pragma once
// UTF-8 in and out. Malformed input decodes to U+FFFD, one per bad byte, so that
// nothing is dropped silently and decoding always ends.
#include <string>
#include <string_view>

namespace rt::utf8 {

std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);
void append(std::string& out, char32_t c);
// No malformed sequence, overlong form, surrogate or code point beyond U+10FFFF.
bool valid(std::string_view s);
std::size_t length(std::string_view s);  // in code points
// Byte offset of code point `index` (the size when past the end).
std::size_t offsetOf(std::string_view s, std::size_t index);

}  // namespace rt::utf8
