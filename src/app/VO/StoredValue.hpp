#pragma once
// How record fields become stored values and back. Reading is forgiving: a stored value
// of the wrong type leaves the field as it is (a fresh record's default), and a stored
// null reads as "unset" (not-a-number for reals).
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "eigeneKlasse/FareLines.hpp"
#include "runtime/Date.hpp"
#include "runtime/Value.hpp"
#include "runtime/ValueBuilder.hpp"

// Whether a stored record must hold a field. Every field that files have held from the
// start is Required: a record without it lost something. A field added later is Optional,
// since the files written before it lack it: a record without it keeps the field's default.
enum class Presence : bool { Required, Optional };

// One stored field of record type R: its name, where it lives, whether a record must hold it.
template <class R>
struct RecordField {
    using Member = std::variant<std::string R::*, std::optional<std::string> R::*, std::optional<rt::Date> R::*,
                                double R::*, int R::*, bool R::*, std::vector<FareLine> R::*>;
    std::string_view name;
    Member member;
    Presence presence = Presence::Required;
};

// What setting one field from a stored value did.
struct FieldSet {
    bool taken = false;  // false: no field of that name, or a value of the wrong type for it
    bool exact = true;   // false: taken, but not as stored (a fraction cut off an integer)
};

// One stored scalar as a reader hands it over, without a Value: a text is a view into
// the reader's buffer, valid for the one call it is passed to. Lists and records are Other.
struct StoredScalar {
    enum class Kind { Null, Bool, Number, Text, Date, Other };
    Kind kind = Kind::Null;
    bool flag = false;
    double number = 0;
    std::string_view text;
    rt::Date date{};

    static StoredScalar null() { return {}; }
    static StoredScalar of(bool b) { return {Kind::Bool, b, 0, {}, {}}; }
    static StoredScalar of(double d) { return {Kind::Number, false, d, {}, {}}; }
    static StoredScalar of(std::string_view s) { return {Kind::Text, false, 0, s, {}}; }
    static StoredScalar of(rt::Date d) { return {Kind::Date, false, 0, {}, d}; }
    static StoredScalar of(const rt::Value& v);  // views into `v`
};

// The place of each name in a fixed table of at most 32 names, found by one hash.
class FieldIndex {
public:
    template <class R>
    explicit FieldIndex(std::span<const RecordField<R>> fields) {
        slot_.fill(-1);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::size_t h = hash(fields[i].name);
            while (slot_[h] >= 0) h = (h + 1) % kSlots;
            slot_[h] = static_cast<std::int8_t>(i);
            names_[h] = fields[i].name;
        }
    }
    // -1 when no name of the table is `name`.
    int find(std::string_view name) const {
        for (std::size_t h = hash(name); slot_[h] >= 0; h = (h + 1) % kSlots)
            if (names_[h] == name) return slot_[h];
        return -1;
    }

private:
    static constexpr std::size_t kSlots = 64;
    // Length, first and last letter: with these factors every name of the three records
    // has a slot of its own (a clash would only cost a probe).
    static std::size_t hash(std::string_view s) {
        if (s.empty()) return 0;
        return (s.size() * 2 + static_cast<unsigned char>(s.back()) * 16 + static_cast<unsigned char>(s.front()) * 3) %
               kSlots;
    }
    std::array<std::int8_t, kSlots> slot_{};
    std::array<std::string_view, kSlots> names_{};
};

class StoredValue {
public:
    StoredValue() = delete;

    // The stored value of one field.
    template <class T>
    static rt::Value encode(const T& field) {
        rt::ValueBuilder b;
        write(field, b);
        return b.take();
    }

    // Each returns the field's value for `v`, or nothing when `v` has the wrong type.
    static std::optional<std::string> text(const StoredScalar& v);
    static std::optional<std::optional<std::string>> optionalText(const StoredScalar& v);
    static std::optional<std::optional<rt::Date>> date(const StoredScalar& v);  // Date or ISO text
    static std::optional<double> real(const StoredScalar& v);
    static std::optional<int> integer(const StoredScalar& v);  // finite, within int range, fraction cut off
    static std::optional<bool> boolean(const StoredScalar& v);
    // A list of fare lines arrives element by element (SpeicherReader); as a scalar only
    // null reads, as no lines.
    static std::optional<std::vector<FareLine>> fareLines(const StoredScalar& v);

    // The members of a stored fare line, each of which a stored line must hold.
    static constexpr std::string_view kFareLineKeys[] = {"kind", "label", "tariff", "quantity", "rate", "amount"};
    // Sets the member kFareLineKeys[key] of `line`; nothing for a value of the wrong type
    // or a kind by a name no kind has.
    static FieldSet setFareLine(FareLine& line, std::size_t key, const StoredScalar& v);

    // What writeFields does with an Optional field that holds no value.
    enum class UnsetOptional { Write, LeaveOut };

    // Every field of `r` as a member (key and value) of the object being written, in
    // table order. A record leaves out its Optional fields that hold nothing, so that a
    // record stored before a field was added is written back as it was read.
    template <class R>
    static void writeFields(const R& r, std::span<const RecordField<R>> fields, rt::ValueWriter& w,
                            UnsetOptional unset = UnsetOptional::Write) {
        for (const auto& f : fields) {
            std::visit(
                [&](auto m) {
                    if (unset == UnsetOptional::LeaveOut && f.presence == Presence::Optional && holdsNothing(r.*m))
                        return;
                    w.key(f.name);
                    write(r.*m, w);
                },
                f.member);
        }
    }

    // Finds the field called `name` and hands it with the decoded value to
    // assign(field, value, name), unless no field has that name or `v` has the wrong type
    // for it (the field is then left alone).
    template <class R, class Assign>
    static FieldSet decodeOne(R& r, std::span<const RecordField<R>> fields, std::string_view name,
                              const StoredScalar& v, Assign&& assign) {
        FieldSet set;
        const int i = find(fields, name);
        if (i < 0) return set;
        const RecordField<R>& f = fields[static_cast<std::size_t>(i)];
        std::visit([&](auto m) { decodeInto(r.*m, v, f.name, assign, set); }, f.member);
        return set;
    }

    // The place of the field called `name` in `fields`, R's one table; -1 for none.
    template <class R>
    static int find(std::span<const RecordField<R>> fields, std::string_view name) {
        static const FieldIndex index(fields);  // one table of fields per record type
        return index.find(name);
    }

private:
    // Only an unset or empty text, an unset date or real, no fare lines and a whole number
    // of 0 hold nothing; false is a value.
    template <class T>
    static bool holdsNothing(const std::optional<T>& v) {
        return !v;
    }
    static bool holdsNothing(double d) { return std::isnan(d); }
    static bool holdsNothing(const std::vector<FareLine>& lines) { return lines.empty(); }
    // A whole number added later holds nothing at 0, and a text setting when empty: what
    // the records stored before them read as.
    static bool holdsNothing(int i) { return i == 0; }
    static bool holdsNothing(const std::string& s) { return s.empty(); }
    template <class T>
    static bool holdsNothing(const T&) {
        return false;
    }

    static void write(const std::string& s, rt::ValueWriter& w) { w.text(s); }
    static void write(const std::optional<std::string>& s, rt::ValueWriter& w) { s ? w.text(*s) : w.null(); }
    static void write(const std::optional<rt::Date>& d, rt::ValueWriter& w) { d ? w.date(*d) : w.null(); }
    static void write(double d, rt::ValueWriter& w) { w.number(d); }
    static void write(int i, rt::ValueWriter& w) { w.number(i); }
    static void write(bool b, rt::ValueWriter& w) { w.boolean(b); }
    static void write(const std::vector<FareLine>& lines, rt::ValueWriter& w);

    template <class T, class Assign>
    static void decodeInto(T& field, const StoredScalar& v, std::string_view name, Assign& assign, FieldSet& set) {
        auto decoded = decode(v, static_cast<const T*>(nullptr));
        if (!decoded) return;
        set.taken = true;
        if constexpr (std::is_same_v<T, int>) set.exact = *decoded == v.number;
        assign(field, std::move(*decoded), name);
    }
    static auto decode(const StoredScalar& v, const std::string*) { return text(v); }
    static auto decode(const StoredScalar& v, const std::optional<std::string>*) { return optionalText(v); }
    static auto decode(const StoredScalar& v, const std::optional<rt::Date>*) { return date(v); }
    static auto decode(const StoredScalar& v, const double*) { return real(v); }
    static auto decode(const StoredScalar& v, const int*) { return integer(v); }
    static auto decode(const StoredScalar& v, const bool*) { return boolean(v); }
    static auto decode(const StoredScalar& v, const std::vector<FareLine>*) { return fareLines(v); }
};
