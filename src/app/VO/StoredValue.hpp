#pragma once
// How record fields become stored values and back. Reading is forgiving: a stored value
// of the wrong type leaves the field as it is (a fresh record's default), and a stored
// null reads as "unset" (not-a-number for reals).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/Date.hpp"
#include "runtime/Value.hpp"
#include "runtime/ValueBuilder.hpp"

// One stored field of record type R: its name and where it lives.
template <class R>
struct RecordField {
    using Member = std::variant<std::string R::*, std::optional<std::string> R::*, std::optional<rt::Date> R::*,
                                double R::*, int R::*, bool R::*>;
    std::string_view name;
    Member member;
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
    static std::optional<std::string> text(const rt::Value& v);
    static std::optional<std::optional<std::string>> optionalText(const rt::Value& v);
    static std::optional<std::optional<rt::Date>> date(const rt::Value& v);  // Date or ISO text
    static std::optional<double> real(const rt::Value& v);
    static std::optional<int> integer(const rt::Value& v);  // finite, within int range
    static std::optional<bool> boolean(const rt::Value& v);

    // Every field of `r` as a member (key and value) of the object being written, in
    // table order.
    template <class R>
    static void writeFields(const R& r, std::span<const RecordField<R>> fields, rt::ValueWriter& w) {
        for (const auto& f : fields) {
            w.key(f.name);
            std::visit([&](auto m) { write(r.*m, w); }, f.member);
        }
    }

    // Finds the field called `name` and hands it with the decoded value to
    // assign(field, value, name). False when no field has that name or `v` has the wrong
    // type for it (the field is then left alone).
    template <class R, class Assign>
    static bool decodeOne(R& r, std::span<const RecordField<R>> fields, std::string_view name, const rt::Value& v,
                          Assign&& assign) {
        for (const auto& f : fields) {
            if (f.name != name) continue;
            return std::visit([&](auto m) { return decodeInto(r.*m, v, f.name, assign); }, f.member);
        }
        return false;
    }

private:
    static void write(const std::string& s, rt::ValueWriter& w) { w.text(s); }
    static void write(const std::optional<std::string>& s, rt::ValueWriter& w) { s ? w.text(*s) : w.null(); }
    static void write(const std::optional<rt::Date>& d, rt::ValueWriter& w) { d ? w.date(*d) : w.null(); }
    static void write(double d, rt::ValueWriter& w) { w.number(d); }
    static void write(int i, rt::ValueWriter& w) { w.number(i); }
    static void write(bool b, rt::ValueWriter& w) { w.boolean(b); }

    template <class T, class Assign>
    static bool decodeInto(T& field, const rt::Value& v, std::string_view name, Assign& assign) {
        auto decoded = decode(v, static_cast<const T*>(nullptr));
        if (!decoded) return false;
        assign(field, std::move(*decoded), name);
        return true;
    }
    static auto decode(const rt::Value& v, const std::string*) { return text(v); }
    static auto decode(const rt::Value& v, const std::optional<std::string>*) { return optionalText(v); }
    static auto decode(const rt::Value& v, const std::optional<rt::Date>*) { return date(v); }
    static auto decode(const rt::Value& v, const double*) { return real(v); }
    static auto decode(const rt::Value& v, const int*) { return integer(v); }
    static auto decode(const rt::Value& v, const bool*) { return boolean(v); }
};
