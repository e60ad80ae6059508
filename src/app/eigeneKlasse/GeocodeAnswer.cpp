#include "eigeneKlasse/GeocodeAnswer.hpp"

#include <pugixml.hpp>

#include <algorithm>

#include "runtime/Utf8.hpp"

namespace {

// Nothing to show: only blanks and commas.
bool blank(std::string_view s) { return s.find_first_not_of(" \t\r\n,") == std::string_view::npos; }

// A NUL, raw or as a character reference (&#0; &#x000;), would cut the text it stands in.
bool holdsNul(std::string_view xml) {
    if (xml.find('\0') != std::string_view::npos) return true;
    for (std::size_t at = xml.find("&#"); at != std::string_view::npos; at = xml.find("&#", at + 2)) {
        std::size_t i = at + 2;
        if (i < xml.size() && (xml[i] == 'x' || xml[i] == 'X')) ++i;
        const std::size_t zeros = i;
        while (i < xml.size() && xml[i] == '0') ++i;
        if (i > zeros && i < xml.size() && xml[i] == ';') return true;
    }
    return false;
}

// What would steer the screen or the receipt rather than be read: a line break or tab
// becomes a blank, other control characters and the bidi embeddings, overrides and
// isolates go.
std::string cleaned(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    for (char32_t c : rt::utf8::decode(address)) {
        const bool space = (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
        const bool drop =
            c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
        if (!space && drop) continue;
        rt::utf8::append(out, space ? U' ' : c);
    }
    return out;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The text of the first `formatted_address` of the root's `result` children.
std::string_view firstAddress(const pugi::xml_node& root) {
    for (pugi::xml_node result : root.children("result"))
        if (pugi::xml_node address = result.child("formatted_address")) return address.text().get();
    return {};
}

}  // namespace

GeocodeAnswer GeocodeAnswer::read(std::string_view xml) {
    GeocodeAnswer answer;
    // Bytes that are not UTF-8 would reach the screen and the stored routes.
    if (!rt::utf8::valid(xml) || holdsNul(xml)) return answer;

    // No document type and no entities: only the five predefined ones and character
    // references are expanded. The input is read as UTF-8 whatever it declares.
    pugi::xml_document doc;
    constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;
    if (!doc.load_buffer(xml.data(), xml.size(), kOptions, pugi::encoding_utf8)) return answer;
    const pugi::xml_node root = doc.document_element();

    // A character reference can name what UTF-8 cannot hold (a surrogate).
    const std::string_view raw = firstAddress(root);
    if (!rt::utf8::valid(raw)) return answer;
    const std::string address = cleaned(raw);
    if (blank(address)) return answer;
    if (trimmed(root.child("status").text().get()) != "OK") {
        answer.outcome = Outcome::NoPlace;
        return answer;
    }
    answer.outcome = Outcome::Address;
    const std::string_view text = trimmed(address);
    answer.adresse = asLines(trimmed(text.substr(0, rt::utf8::offsetOf(text, kMaxAddressChars))));
    return answer;
}

std::string GeocodeAnswer::asLines(std::string_view formatted) {
    std::string lines(formatted);
    std::replace(lines.begin(), lines.end(), ',', '\n');
    return lines;
}
