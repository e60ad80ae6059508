#pragma once
// The one reader of JSON text (the stored record, push payloads): one object's members
// straight into a ValueWriter (no tree in between), strictly: what the store's writer writes
// reads back, and text it never writes (a raw control character or NUL inside a string,
// numbers beyond a double, anything after the value) is refused. Outside input sets a
// bound on the nesting.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "runtime/ValueWriter.hpp"

namespace rt {

class JsonReader {
public:
    struct Rules {
        // Containers open at once beyond which the text is refused; 0: no bound.
        std::size_t maxDepth = 0;
        // An escaped surrogate without its partner reads as "?" instead of refusing the text.
        bool mendLoneSurrogates = true;
    };
    JsonReader() = default;
    explicit JsonReader(Rules rules) : rules_(rules) {}

    // One member of the top-level object.
    struct Member {
        std::string key;
        bool record = false;  // its value is an object
        bool empty = true;    // an object without members
    };

    // Checks the whole text: it must be one JSON object. Fills `members` and returns
    // nothing, or returns why the text cannot be read. An escaped lone surrogate is mended
    // in place to "?". What the check walked is kept for readMember(); the text itself
    // may go.
    std::optional<std::string> check(simdjson::padded_string& text, std::vector<Member>& members);
    // Hands the value of the top-level member `key` of the checked text to `w`, members
    // and elements in their order, dates as their text. False when there is no such member
    // or the last check failed.
    bool readMember(std::string_view key, ValueWriter& w) const;
    // Whether the last check mended a lone surrogate: the text no longer reads as stored.
    bool mended() const { return mended_; }

private:
    // One step of the walk: a scalar, or the opening, key or closing of a container.
    struct Event {
        enum class Kind : std::uint8_t { Null, Bool, Number, Text, BeginArray, EndArray, BeginObject, Key, EndObject };
        explicit Event(Kind k) : kind(k) {}
        Kind kind;
        bool flag = false;       // of a Bool
        std::uint32_t size = 0;  // of a Text or Key
        union {
            double number = 0;
            const char* text;  // in the parser's buffer of unescaped strings
        };
    };
    class Recorder;
    // The events of one top-level member's value.
    struct Span {
        std::string key;
        std::size_t begin, end;
    };

    Rules rules_;
    simdjson::ondemand::parser parser_;  // holds the unescaped strings the events point at
    std::vector<Event> events_;
    std::vector<Span> spans_;
    bool mended_ = false;
};

}  // namespace rt
