#include "PushPayload.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "runtime/JsonReader.hpp"
#include "runtime/ValueBuilder.hpp"

namespace rt {

namespace {

// The member `key` of the object that `text` holds; null when the text is too large, too
// deep, not a JSON object (a lone surrogate escape included) or has no such member.
Value member(std::string_view text, const std::string& key) {
    if (text.size() > PushPayload::kMaxBytes) return {};
    JsonReader reader({.maxDepth = PushPayload::kMaxDepth, .mendLoneSurrogates = false});
    std::vector<JsonReader::Member> members;
    ValueBuilder b;
    if (reader.check(simdjson::padded_string(text), members) || !reader.readMember(key, b)) return {};
    return b.take();
}

std::string textOf(const Value* v) { return v && v->isString() ? v->asString() : std::string(); }

}  // namespace

PushPayload PushPayload::read(std::string_view raw) {
    PushPayload p;
    const Value extras = member(raw, "extras");
    if (!extras.isObject()) return p;
    p.title = textOf(extras.find("title"));
    p.alert = textOf(extras.find("alert"));
    // The custom data is a JSON text of its own.
    const Value* custom = extras.find("custom");
    if (!custom || !custom->isString()) return p;
    if (const Value u = member(custom->asString(), "u"); u.isString()) p.link = u.asString();
    return p;
}

namespace {

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isHex(char c) { return isAlnum(c) && ((c >= '0' && c <= '9') || (c | 0x20) <= 'f'); }

// Only the characters an address may hold unescaped (RFC 3986), percent escapes whole;
// `extra` lists what this part allows beyond the unreserved characters.
bool onlyAddressCharacters(std::string_view s, std::string_view extra) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '%') {
            if (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])) return false;
            i += 2;
        } else if (!isAlnum(c) && std::string_view("-._~").find(c) == std::string_view::npos &&
                   extra.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool startsWithNoCase(std::string_view s, std::string_view lowerPrefix) {
    if (s.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
        if ((s[i] >= 'A' && s[i] <= 'Z' ? char(s[i] | 0x20) : s[i]) != lowerPrefix[i]) return false;
    return true;
}

// Host names only: an address literal in brackets is no link a push needs.
bool validHost(std::string_view host) {
    // A name of labels between dots: letters, digits and inner hyphens (an IPv4
    // address is such a name too).
    if (host.empty() || host.size() > 253) return false;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || !isAlnum(label.front()) || !isAlnum(label.back())) return false;
        for (char c : label)
            if (!isAlnum(c) && c != '-') return false;
        start = dot + 1;
    }
    return true;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c | 0x20);
    return out;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The four numbers of a dotted-decimal IPv4 address written as such; nothing otherwise.
std::optional<std::array<unsigned, 4>> dottedQuad(std::string_view host) {
    std::array<unsigned, 4> parts{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part.front() == '0')) return std::nullopt;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            parts[i] = parts[i] * 10 + unsigned(c - '0');
        }
        if (parts[i] > 255 || (i < 3) != (dot < host.size())) return std::nullopt;
        start = dot + 1;
    }
    return parts;
}

// A host that the whole internet reaches, by its look: a name of two labels or more
// outside the names kept for this machine and local networks, or an IPv4 address outside
// the loopback, private, shared, link-local, multicast and reserved blocks. A name that
// ends in a number is an address to a browser ("127.1", "0x7f.1"): only the dotted form
// of four decimals is read as one.
bool publicHost(std::string_view validName) {
    const std::string host = lowered(validName);
    const std::string_view last = std::string_view(host).substr(host.rfind('.') + 1);
    const bool numeric = last.find_first_not_of("0123456789") == std::string_view::npos ||
                         (last.size() > 1 && last[0] == '0' && last[1] == 'x');
    if (numeric) {
        const auto ip = dottedQuad(host);
        if (!ip) return false;
        const unsigned a = (*ip)[0], b = (*ip)[1];
        return !(a == 0 || a == 10 || a == 127 || a >= 224 || (a == 100 && b >= 64 && b < 128) ||
                 (a == 169 && b == 254) || (a == 172 && b >= 16 && b < 32) || (a == 192 && b == 168));
    }
    if (host.find('.') == std::string::npos) return false;  // "router", "localhost": a local name
    for (std::string_view local : {".localhost", ".local", ".internal", ".home.arpa"})
        if (endsWith(host, local)) return false;
    return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
    constexpr std::size_t kMaxLength = 2048;
    if (url.size() > kMaxLength) return false;
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view tail = rest.substr(authorityEnd);
    if (!onlyAddressCharacters(tail, "!$&'()*+,;=:@/?#")) return false;
    // A name and password before the host hide the host from whoever reads the link.
    if (authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority, port;
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (!validHost(host) || !publicHost(host) || port.size() > 5) return false;
    unsigned number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + unsigned(c - '0');
    }
    return number <= 65535;
}

}  // namespace rt
