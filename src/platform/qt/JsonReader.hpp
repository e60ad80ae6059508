#pragma once
// Reads the store's JSON text straight into a ValueWriter (no tree in between), strictly:
// what JsonWriter writes reads back, and text it never writes (a raw control character or
// NUL inside a string, numbers beyond a double, anything after the value) is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "runtime/ValueWriter.hpp"

class JsonReader {
public:
    JsonReader() = delete;

    // One member of the top-level object.
    struct Member {
        std::string key;
        bool record = false;  // its value is an object
        bool empty = true;    // an object without members
    };

    // Checks the whole text: it must be one JSON object. Fills `members` and returns
    // nothing, or returns why the text cannot be read. An escaped lone surrogate is mended
    // in place to "?".
    static std::optional<std::string> check(simdjson::padded_string& text, std::vector<Member>& members);
    // Hands the value of the top-level member `key` to `w`, members and elements in their
    // order, dates as their text. False when there is no such member or the text is not
    // one checked before.
    static bool readMember(const simdjson::padded_string& text, std::string_view key, rt::ValueWriter& w);
};
