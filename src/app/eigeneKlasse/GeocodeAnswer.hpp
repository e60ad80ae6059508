#pragma once
// The reverse-geocoding service's XML answer, read into what the address lookup does
// with it. A pure function of the answer text: no event loop, no global state.
#include <cstddef>
#include <string>
#include <string_view>

class GeocodeAnswer {
public:
    enum class Outcome {
        Address,   // status "OK" with an address: `adresse` holds its lines
        NoPlace,   // a status other than "OK", yet an address: the answer is not trusted
        NoResult,  // no address, or not a readable answer (not XML, not UTF-8, a NUL)
    };

    // What a receipt's line can hold; a longer address is cut there.
    static constexpr std::size_t kMaxAddressChars = 500;

    Outcome outcome = Outcome::NoResult;
    std::string adresse;  // only with Outcome::Address

    // The root element's child `status` and the first `formatted_address` of the root's
    // `result` children decide. An address is valid UTF-8 text with more than blanks and commas; it may have any
    // number of comma-separated parts. Its control and bidi control characters are taken
    // out (line breaks and tabs become blanks) and it is cut after kMaxAddressChars.
    static GeocodeAnswer read(std::string_view xml);

    // Every comma becomes a line break; the blank after a comma stays at the start of
    // the next line ("A, B, C" -> "A\n B\n C").
    static std::string asLines(std::string_view formatted);
};
