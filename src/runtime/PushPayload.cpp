#include "PushPayload.hpp"

#include <simdjson.h>

namespace rt {

namespace {

// One parser for both levels, bounded in size and depth.
class BoundedParser {
public:
    BoundedParser() : ok_(!parser_.allocate(PushPayload::kMaxBytes, PushPayload::kMaxDepth)) {}

    // The object the text holds; false for anything else.
    bool object(std::string_view text, simdjson::dom::object& out) {
        if (!ok_ || text.size() > PushPayload::kMaxBytes) return false;
        simdjson::dom::element doc;
        if (parser_.parse(text.data(), text.size(), true).get(doc)) return false;
        return !doc.get(out);
    }

private:
    simdjson::dom::parser parser_{PushPayload::kMaxBytes};
    bool ok_;
};

std::string stringMember(const simdjson::dom::object& o, std::string_view key) {
    std::string_view v;
    return o[key].get(v) ? std::string() : std::string(v);
}

}  // namespace

PushPayload PushPayload::read(std::string_view raw) {
    PushPayload p;
    BoundedParser parser;
    simdjson::dom::object root, extras;
    if (!parser.object(raw, root) || root["extras"].get(extras)) return p;
    p.title = stringMember(extras, "title");
    p.alert = stringMember(extras, "alert");
    // The custom data is a JSON text of its own; parsing it reuses the parser, which
    // ends the outer document, so the text is copied first.
    std::string_view customView;
    if (extras["custom"].get(customView)) return p;
    const std::string custom(customView);
    simdjson::dom::object inner;
    if (!parser.object(custom, inner)) return p;
    std::string_view u;
    if (!inner["u"].get(u)) p.link = std::string(u);
    return p;
}

bool isWebAddress(std::string_view url) {
    constexpr std::size_t kMaxLength = 2048;
    if (url.size() > kMaxLength) return false;
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || c == '\\') return false;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (lower(url[i]) != prefix[i]) return false;
        return true;
    };
    std::string_view rest;
    if (startsWith("https://")) rest = url.substr(8);
    else if (startsWith("http://")) rest = url.substr(7);
    else return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        port = authority.substr(close + 1);
        if (!port.empty() && port.front() != ':') return false;
    } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (host.empty()) return false;
    for (std::size_t i = 1; i < port.size(); ++i)
        if (port[i] < '0' || port[i] > '9') return false;
    return true;
}

}  // namespace rt
