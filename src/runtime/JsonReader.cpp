#include "runtime/JsonReader.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rt {

namespace {

using namespace simdjson;

// Whether any byte of `s` is below 0x20, eight bytes at a time.
bool hasControlByte(std::string_view s) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t v;
        std::memcpy(&v, s.data() + i, sizeof v);
        if ((v - 0x20 * ones) & ~v & highs) return true;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) < 0x20) return true;
    return false;
}

// Whether a byte below 0x20 stands inside a string (outside, the parser judges it).
bool controlInString(std::string_view s) {
    if (!hasControlByte(s)) return false;  // the writer's text: compact, every control escaped
    bool inString = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (!inString) {
            inString = c == '"';
        } else if (c == '\\') {
            ++i;
        } else if (c == '"') {
            inString = false;
        } else if (c < 0x20) {
            return true;
        }
    }
    return false;
}

// The 16-bit unit of the escape \uXXXX at p (p points at the backslash), or -1.
int escapedUnit(const char* p, const char* end) {
    if (end - p < 6 || p[1] != 'u') return -1;
    int v = 0;
    for (int i = 2; i < 6; ++i) {
        const char c = p[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return -1;
        v = v * 16 + digit;
    }
    return v;
}

// An escaped surrogate without its partner becomes the escape of "?" (as long): one broken
// character does not make the whole file unreadable. True when one was mended.
bool mendLoneSurrogates(char* p, char* end) {
    bool mended = false;
    while ((p = static_cast<char*>(std::memchr(p, '\\', static_cast<std::size_t>(end - p)))) != nullptr) {
        const int unit = escapedUnit(p, end);
        if (unit < 0xD800 || unit > 0xDFFF) {
            p += p + 1 < end ? 2 : 1;  // the escaped character, whatever it is
            continue;
        }
        const int next = unit < 0xDC00 ? escapedUnit(p + 6, end) : -1;
        if (next >= 0xDC00 && next <= 0xDFFF) {
            p += 12;
            continue;
        }
        std::memcpy(p + 2, "003f", 4);
        mended = true;
        p += 6;
    }
    return mended;
}

// A string's text straight from the file when it holds no escape, as the writer's texts
// seldom do; the parser unescapes only the others, into a buffer that would otherwise
// hold a copy of every text and key read.
error_code textOf(ondemand::value v, std::string_view& s) {
    const std::string_view raw = v.raw_json_token();  // with its quotes and any blanks after it
    const auto close = raw.find_last_of('"');
    if (raw.size() >= 2 && raw.front() == '"' && close != 0 && close != std::string_view::npos) {
        const std::string_view inside = raw.substr(1, close - 1);
        if (inside.find('\\') == std::string_view::npos) {
            s = inside;
            return SUCCESS;
        }
    }
    return v.get_string().get(s);
}

error_code keyOf(ondemand::field& f, std::string_view& k) {
    const char* start = f.key().raw();
    const void* close = std::strchr(start, '"');
    if (close != nullptr) {
        const std::string_view inside(start, static_cast<std::size_t>(static_cast<const char*>(close) - start));
        if (inside.find('\\') == std::string_view::npos) {
            k = inside;
            return SUCCESS;
        }
    }
    return f.unescaped_key().get(k);
}

// How many more containers may open inside the one being walked.
using Room = std::size_t;
constexpr Room kNoBound = SIZE_MAX;

// Where a walk hands over the values it reads, and whom it tells of the lists' text it has
// passed (nobody: nullptr).
struct To {
    ValueWriter& w;
    const JsonReader::Passed* passed = nullptr;
};

error_code walk(ondemand::value v, To to, Room room);

error_code walkObject(ondemand::object o, To to, Room room) {
    ValueWriter& w = to.w;
    if (room-- == 0) return DEPTH_ERROR;
    w.beginObject();
    for (auto result : o) {
        ondemand::field f;
        if (auto e = std::move(result).get(f)) return e;
        std::string_view k;
        if (auto e = keyOf(f, k)) return e;
        w.key(k);
        if (auto e = walk(f.value(), to, room)) return e;
    }
    w.endObject();
    return SUCCESS;
}

error_code walk(ondemand::value v, To to, Room room) {
    ValueWriter& w = to.w;
    ondemand::json_type type;
    if (auto e = v.type().get(type)) return e;
    switch (type) {
    case ondemand::json_type::object: {
        ondemand::object o;
        if (auto e = v.get_object().get(o)) return e;
        return walkObject(o, to, room);
    }
    case ondemand::json_type::array: {
        ondemand::array a;
        if (auto e = v.get_array().get(a)) return e;
        if (room-- == 0) return DEPTH_ERROR;
        w.beginArray();
        const char* first = nullptr;
        for (auto result : a) {
            ondemand::value ev;
            if (auto e = std::move(result).get(ev)) return e;
            if (to.passed) {
                // The elements before this one are in; the key of the list stands before them.
                const char* at = ev.raw_json_token().data();
                if (first == nullptr)
                    first = at;
                else
                    (*to.passed)(first, at);
            }
            if (auto e = walk(ev, to, room)) return e;
        }
        w.endArray();
        return SUCCESS;
    }
    case ondemand::json_type::string: {
        std::string_view s;
        if (auto e = textOf(v, s)) return e;
        w.text(s);
        return SUCCESS;
    }
    case ondemand::json_type::number: {
        double d;
        if (auto e = v.get_double().get(d)) return e;
        w.number(d);
        return SUCCESS;
    }
    case ondemand::json_type::boolean: {
        bool b;
        if (auto e = v.get_bool().get(b)) return e;
        w.boolean(b);
        return SUCCESS;
    }
    case ondemand::json_type::null: {
        bool isNull = false;
        if (auto e = v.is_null().get(isNull)) return e;
        if (!isNull) return INCORRECT_TYPE;
        w.null();
        return SUCCESS;
    }
    }
    return INCORRECT_TYPE;
}

// The top-level object of `doc`, walked member by member; `each(key, value)` returns an
// error to stop. Anything after the object is an error.
template <class Each>
std::optional<std::string> eachMember(ondemand::document& doc, Each&& each) {
    const auto fail = [](error_code e) { return std::optional<std::string>(error_message(e)); };
    ondemand::json_type type;
    if (auto e = doc.type().get(type)) return fail(e);
    if (type != ondemand::json_type::object) return std::string("not a JSON object");
    ondemand::object root;
    if (auto e = doc.get_object().get(root)) return fail(e);
    for (auto result : root) {
        ondemand::field f;
        if (auto e = std::move(result).get(f)) return fail(e);
        std::string_view k;
        if (auto e = keyOf(f, k)) return fail(e);
        if (auto e = each(k, f.value())) return fail(e);
    }
    const char* after = nullptr;
    if (!doc.current_location().get(after)) return std::string("text after the object");
    return std::nullopt;
}

// Only walks: the check looks at every value without keeping any.
class Nowhere : public ValueWriter {
public:
    void null() override {}
    void boolean(bool) override {}
    void number(double) override {}
    void text(std::string_view) override {}
    void date(Date) override {}
    void beginArray() override {}
    void endArray() override {}
    void beginObject() override {}
    void key(std::string_view) override {}
    void endObject() override {}
};

}  // namespace

// The top-level object is open already; a bound counts it, as simdjson's own does.
std::size_t JsonReader::room() const {
    return rules_.maxDepth == 0 ? kNoBound : rules_.maxDepth < 2 ? 0 : rules_.maxDepth - 2;
}

std::optional<std::string> JsonReader::check(padded_string text, std::vector<Member>& members) {
    members.clear();
    checked_ = false;
    text_ = std::move(text);
    const auto refuse = [&](std::string why) {
        text_ = padded_string();
        return std::optional<std::string>(std::move(why));
    };
    mended_ = rules_.mendLoneSurrogates && mendLoneSurrogates(text_.data(), text_.data() + text_.size());
    if (controlInString(std::string_view(text_.data(), text_.size())))
        return refuse("a raw control character in a string");
    if (auto e = parser_.iterate(text_).get(doc_)) return refuse(error_message(e));
    Nowhere none;
    const Room inside = room();
    bool tooMany = false;
    auto bad = eachMember(doc_, [&](std::string_view k, ondemand::value v) -> error_code {
        if (rules_.maxMembers != 0 && members.size() == rules_.maxMembers) {
            tooMany = true;
            return CAPACITY;
        }
        Member m{std::string(k)};
        ondemand::json_type type;
        if (auto e = v.type().get(type)) return e;
        if (type == ondemand::json_type::object) {
            ondemand::object o;
            if (auto e = v.get_object().get(o)) return e;
            bool empty = true;
            if (auto e = o.is_empty().get(empty)) return e;
            m.record = true;
            m.empty = empty;  // is_empty() went back to the object's start
            if (auto e = walkObject(o, To{none}, inside)) return e;
        } else if (auto e = walk(v, To{none}, inside)) {
            return e;
        }
        members.push_back(std::move(m));
        return SUCCESS;
    });
    if (bad) {
        members.clear();
        return refuse(tooMany ? "more than " + std::to_string(rules_.maxMembers) + " members" : *bad);
    }
    checked_ = true;
    return std::nullopt;
}

bool JsonReader::readMember(std::string_view key, ValueWriter& w) const { return readMember(key, w, nullptr); }

bool JsonReader::takeMember(std::string_view key, ValueWriter& w, const Passed& passed) {
    const bool found = readMember(key, w, &passed);
    checked_ = false;
    return found;
}

bool JsonReader::readMember(std::string_view key, ValueWriter& w, const Passed* passed) const {
    if (!checked_) return false;
    doc_.rewind();
    bool found = false;
    const Room inside = room();
    // The members after it are skipped unread.
    const auto bad = eachMember(doc_, [&](std::string_view k, ondemand::value v) -> error_code {
        if (found || k != key) return SUCCESS;
        found = true;
        return walk(v, To{w, passed}, inside);
    });
    return found && !bad;
}

}  // namespace rt
