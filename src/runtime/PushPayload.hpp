#pragma once
// What a push message carries, read from its raw JSON text: {"extras": {"title": …,
// "alert": …, "custom": "<JSON text>"}}, where the custom text's "u" is a link. The text
// comes from outside: one larger than kMaxBytes, nested deeper than kMaxDepth, not valid
// JSON (UTF-8 included) or of another shape reads as empty fields, never as an error.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct PushPayload {
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr std::size_t kMaxDepth = 32;

    std::string title, alert;         // the texts of the alert, empty when absent
    std::optional<std::string> link;  // "u" of extras.custom, when it is a string

    static PushPayload read(std::string_view raw);
};

// An absolute http: or https: address with a public host name (letters, digits, inner
// hyphens; no name of this machine or a local network, no loopback, private or link-local
// address) and no name or password before it, of characters an address holds unescaped
// and whole percent escapes only: the one kind of link taken from outside input.
bool isWebAddress(std::string_view url);

}  // namespace rt
