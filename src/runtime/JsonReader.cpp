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

// How many more containers may open inside the one being walked.
using Room = std::size_t;
constexpr Room kNoBound = SIZE_MAX;

error_code walk(ondemand::value v, ValueWriter& w, Room room);

error_code walkObject(ondemand::object o, ValueWriter& w, Room room) {
    if (room-- == 0) return DEPTH_ERROR;
    w.beginObject();
    for (auto result : o) {
        ondemand::field f;
        if (auto e = std::move(result).get(f)) return e;
        std::string_view k;
        if (auto e = f.unescaped_key().get(k)) return e;
        w.key(k);
        if (auto e = walk(f.value(), w, room)) return e;
    }
    w.endObject();
    return SUCCESS;
}

error_code walk(ondemand::value v, ValueWriter& w, Room room) {
    ondemand::json_type type;
    if (auto e = v.type().get(type)) return e;
    switch (type) {
    case ondemand::json_type::object: {
        ondemand::object o;
        if (auto e = v.get_object().get(o)) return e;
        return walkObject(o, w, room);
    }
    case ondemand::json_type::array: {
        ondemand::array a;
        if (auto e = v.get_array().get(a)) return e;
        if (room-- == 0) return DEPTH_ERROR;
        w.beginArray();
        for (auto result : a) {
            ondemand::value ev;
            if (auto e = std::move(result).get(ev)) return e;
            if (auto e = walk(ev, w, room)) return e;
        }
        w.endArray();
        return SUCCESS;
    }
    case ondemand::json_type::string: {
        std::string_view s;
        if (auto e = v.get_string().get(s)) return e;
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
        if (auto e = f.unescaped_key().get(k)) return fail(e);
        if (auto e = each(k, f.value())) return fail(e);
    }
    const char* after = nullptr;
    if (!doc.current_location().get(after)) return std::string("text after the object");
    return std::nullopt;
}

}  // namespace

// Keeps each step of the walk as an event, texts as they lie in the parser's buffer.
class JsonReader::Recorder : public ValueWriter {
public:
    explicit Recorder(std::vector<Event>& events) : events_(events) {}
    void null() override { add(Event::Kind::Null); }
    void boolean(bool b) override { add(Event::Kind::Bool).flag = b; }
    void number(double d) override { add(Event::Kind::Number).number = d; }
    void text(std::string_view s) override { add(Event::Kind::Text, s); }
    void date(Date) override {}  // the walk hands dates over as their text
    void beginArray() override { add(Event::Kind::BeginArray); }
    void endArray() override { add(Event::Kind::EndArray); }
    void beginObject() override { add(Event::Kind::BeginObject); }
    void key(std::string_view k) override { add(Event::Kind::Key, k); }
    void endObject() override { add(Event::Kind::EndObject); }

private:
    Event& add(Event::Kind kind) { return events_.emplace_back(kind); }
    void add(Event::Kind kind, std::string_view s) {
        Event& e = add(kind);
        e.size = static_cast<std::uint32_t>(s.size());
        e.text = s.data();
    }
    std::vector<Event>& events_;
};

std::optional<std::string> JsonReader::check(padded_string& text, std::vector<Member>& members) {
    members.clear();
    events_.clear();
    spans_.clear();
    mended_ = rules_.mendLoneSurrogates && mendLoneSurrogates(text.data(), text.data() + text.size());
    if (controlInString(std::string_view(text.data(), text.size())))
        return std::string("a raw control character in a string");
    ondemand::document doc;
    if (auto e = parser_.iterate(text).get(doc)) return std::string(error_message(e));
    // The writer's text holds about one event in 13 bytes: room for one in 8 spares the
    // regrowing, and pages reserved but not used cost nothing.
    events_.reserve(text.size() / 8);
    Recorder keep(events_);
    // The top-level object is open already; a bound counts it, as simdjson's own does.
    const Room room = rules_.maxDepth == 0 ? kNoBound : rules_.maxDepth < 2 ? 0 : rules_.maxDepth - 2;
    auto bad = eachMember(doc, [&](std::string_view k, ondemand::value v) -> error_code {
        Member m{std::string(k)};
        const std::size_t begin = events_.size();
        ondemand::json_type type;
        if (auto e = v.type().get(type)) return e;
        if (type == ondemand::json_type::object) {
            ondemand::object o;
            if (auto e = v.get_object().get(o)) return e;
            bool empty = true;
            if (auto e = o.is_empty().get(empty)) return e;
            m.record = true;
            m.empty = empty;  // is_empty() went back to the object's start
            if (auto e = walkObject(o, keep, room)) return e;
        } else if (auto e = walk(v, keep, room)) {
            return e;
        }
        spans_.push_back({m.key, begin, events_.size()});
        members.push_back(std::move(m));
        return SUCCESS;
    });
    if (bad) {
        events_.clear();
        spans_.clear();
    }
    return bad;
}

bool JsonReader::readMember(std::string_view key, ValueWriter& w) const {
    const auto span = std::find_if(spans_.begin(), spans_.end(), [&](const Span& s) { return s.key == key; });
    if (span == spans_.end()) return false;
    for (std::size_t i = span->begin; i < span->end; ++i) {
        const Event& e = events_[i];
        switch (e.kind) {
        case Event::Kind::Null:
            w.null();
            break;
        case Event::Kind::Bool:
            w.boolean(e.flag);
            break;
        case Event::Kind::Number:
            w.number(e.number);
            break;
        case Event::Kind::Text:
            w.text({e.text, e.size});
            break;
        case Event::Kind::BeginArray:
            w.beginArray();
            break;
        case Event::Kind::EndArray:
            w.endArray();
            break;
        case Event::Kind::BeginObject:
            w.beginObject();
            break;
        case Event::Kind::Key:
            w.key({e.text, e.size});
            break;
        case Event::Kind::EndObject:
            w.endObject();
            break;
        }
    }
    return true;
}

}  // namespace rt
