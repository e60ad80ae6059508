#pragma once
// The upper-case mapping table (generated, see tools/gen_unicode_upper.cpp).
#include <cstddef>

namespace rt::detail {

// One code point and what it becomes in upper case: up to three code points, the
// unused ones 0. Sorted by `from`.
struct UpperMapping {
    char32_t from;
    char32_t to[3];
};
extern const UpperMapping kUpperTable[];
extern const std::size_t kUpperTableSize;

}  // namespace rt::detail
