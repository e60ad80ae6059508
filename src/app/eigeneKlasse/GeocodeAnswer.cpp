#include "eigeneKlasse/GeocodeAnswer.hpp"

#include <pugixml.hpp>

#include <algorithm>

#include "runtime/Utf8.hpp"

namespace {

// Nothing to show: only blanks and commas.
bool blank(std::string_view s) { return s.find_first_not_of(" \t\r\n,") == std::string_view::npos; }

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
    if (!rt::utf8::valid(xml)) return answer;

    // No document type and no entities: only the five predefined ones and character
    // references are expanded. The input is read as UTF-8 whatever it declares.
    pugi::xml_document doc;
    constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;
    if (!doc.load_buffer(xml.data(), xml.size(), kOptions, pugi::encoding_utf8)) return answer;
    const pugi::xml_node root = doc.document_element();

    const std::string_view address = firstAddress(root);
    // A character reference can name what UTF-8 cannot hold (a surrogate).
    if (blank(address) || !rt::utf8::valid(address)) return answer;
    if (trimmed(root.child("status").text().get()) != "OK") {
        answer.outcome = Outcome::NoPlace;
        return answer;
    }
    answer.outcome = Outcome::Address;
    answer.adresse = asLines(trimmed(address));
    return answer;
}

std::string GeocodeAnswer::asLines(std::string_view formatted) {
    std::string lines(formatted);
    std::replace(lines.begin(), lines.end(), ',', '\n');
    return lines;
}
