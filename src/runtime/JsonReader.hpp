#pragma once
// The one reader of JSON text (the stored record, push payloads): one object's members
// straight into a ValueWriter (no tree in between), strictly: what the store's writer writes
// reads back, and text it never writes (a raw control character or NUL inside a string,
// numbers beyond a double, anything after the value) is refused. Outside input sets a
// bound on the nesting, the store one on the members it lists.
//
// The reader keeps the text and the parser's index of it (four bytes for each comma,
// colon, bracket and value), and walks the text again for each member read; the last read
// of a text may hand back the parts of it that the walk has passed as it goes.
#include <cstddef>
#include <functional>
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
        // Members of the top-level object beyond which the text is refused; 0: no bound.
        std::size_t maxMembers = 0;
    };
    JsonReader() = default;
    explicit JsonReader(Rules rules) : rules_(rules) {}
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    // One member of the top-level object.
    struct Member {
        std::string key;
        bool record = false;  // its value is an object
        bool empty = true;    // an object without members
    };

    // Takes the text and checks all of it: it must be one JSON object. Fills `members` and
    // returns nothing, or returns why the text cannot be read. An escaped lone surrogate is
    // mended in place to "?".
    std::optional<std::string> check(simdjson::padded_string text, std::vector<Member>& members);
    // Hands the value of the first top-level member `key` of the checked text to `w`,
    // members and elements in their order, dates as their text. False when there is no such
    // member or the last check failed.
    bool readMember(std::string_view key, ValueWriter& w) const;
    // Text that a walk has passed for good: [from, to) held elements of a list, each
    // handed over in full, so nothing handed over still points into it. Called before each
    // element after the first, with the same `from` for one list.
    using Passed = std::function<void(const char* from, const char* to)>;
    // readMember as the text's last read: `passed` hears of the text behind the walk, which
    // it may give back (overwrite, or let the system drop). Nothing is read after it: the
    // reader holds no checked text any more.
    bool takeMember(std::string_view key, ValueWriter& w, const Passed& passed);
    // Whether the last check mended a lone surrogate: the text no longer reads as stored.
    bool mended() const { return mended_; }

private:
    std::size_t room() const;
    bool readMember(std::string_view key, ValueWriter& w, const Passed* passed) const;

    Rules rules_;
    simdjson::padded_string text_;
    simdjson::ondemand::parser parser_;
    mutable simdjson::ondemand::document doc_;  // of text_ once checked; each read rewinds it
    bool checked_ = false;
    bool mended_ = false;
};

}  // namespace rt
